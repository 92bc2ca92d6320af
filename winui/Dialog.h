#pragma once

#include <windows.h>

#include <string>

// The least of a modal dialog framework: a dialog from a template, a dialog
// procedure that hands each message to a virtual handler, the OK and Cancel
// commands, and message boxes owned by the dialog.
class CDialog {
public:
    CDialog(UINT templateId, HWND parent);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog modally; its end result, or -1 when it could not be created.
    INT_PTR DoModal();
    void EndDialog(INT_PTR result);

    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    // The whole text of a control, however long.
    std::wstring GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::wstring& text);

    // A modal box owned by the dialog, the application name as its caption.
    int MessageBox(const std::wstring& text, UINT type = MB_OK | MB_ICONEXCLAMATION);

protected:
    // Binds the control members to their windows; saving changes nothing.
    virtual void DoDataExchange(bool saving);
    // True lets the dialog manager put the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // True when the command was handled.
    virtual bool OnCommand(WORD id, WORD code);
    // Every other message; true with result set when handled.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleInitDialog();
    // Runs a command, reporting any error that escapes it as the framework would.
    void RunCommand(WORD id, WORD code);
    // In a catch block: the error being handled, in a message box (a warning for exhausted memory, a stop otherwise).
    void ReportEscapedError();
    void CenterOnScreen();

    UINT m_nTemplateId;
    HWND m_hWndParent;
    HWND m_hWnd = nullptr;
};
