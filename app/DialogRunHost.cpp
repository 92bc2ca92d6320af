#include "app/DialogRunHost.h"

#include "app/PickerDate.h"
#include "app/resource.h"

namespace {

std::u16string ToU16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

std::u16string CDialogRunHost::SourceFolderText() { return ToU16(m_dialog.GetDlgItemText(IDC_SOURCE_FOLDER)); }

std::u16string CDialogRunHost::OutputFolderText() { return ToU16(m_dialog.GetDlgItemText(IDC_OUTPUT_FOLDER)); }

void CDialogRunHost::ReadStartDate(VariantDate& target) { ReadPickerDate(m_dialog.m_ctlStartDate, target); }

void CDialogRunHost::ReadEndDate(VariantDate& target) { ReadPickerDate(m_dialog.m_ctlEndDate, target); }

void CDialogRunHost::SetProgressRange(std::int32_t low, std::int32_t high) {
    m_dialog.m_ctlProgress.SetRange32(low, high);
}

void CDialogRunHost::SetProgressStep(std::int32_t step) { m_dialog.m_ctlProgress.SetStep(step); }

// The bar paints itself at once on every step, made for loops that take no
// messages; this dialog takes them all along, so the paint waits for its turn
// and many steps share one (under Wine a 32-bit paint takes some 9 ms).
void CDialogRunHost::StepProgress() {
    const HWND bar = m_dialog.m_ctlProgress.GetSafeHwnd();
    ::SendMessageW(bar, WM_SETREDRAW, FALSE, 0);
    m_dialog.m_ctlProgress.StepIt();
    ::SendMessageW(bar, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(bar, nullptr, FALSE);
}

void CDialogRunHost::BeginWaitCursor() {
    m_dialog.ShowWaitCursor(true);
    m_hRestoreCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

void CDialogRunHost::EndWaitCursor() {
    m_dialog.ShowWaitCursor(false);
    // The run may have ended the dialog; the arrow is what the user had before it.
    ::SetCursor(m_hRestoreCursor != nullptr ? m_hRestoreCursor : ::LoadCursorW(nullptr, IDC_ARROW));
}

void CDialogRunHost::EndWithOk() { m_dialog.EndWithOk(); }

void CDialogRunHost::ShowMessage(const std::u16string& text) {
    m_dialog.MessageBox(std::wstring(text.begin(), text.end()), MB_OK | MB_ICONEXCLAMATION);
}
