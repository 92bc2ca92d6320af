#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

// Thin wrappers over the common controls the dialog keeps as members; each is
// bound to its window when the dialog initialises and owns nothing.
class CControl {
public:
    void Attach(HWND hWnd) { m_hWnd = hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

protected:
    HWND m_hWnd = nullptr;
};

class CDateTimeCtrl : public CControl {
public:
    bool SetFormat(const wchar_t* format) {
        return ::SendMessageW(m_hWnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format)) != 0;
    }
    bool SetTime(const SYSTEMTIME& time) {
        return ::SendMessageW(m_hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time)) != 0;
    }
    // GDT_VALID, GDT_NONE or GDT_ERROR, as the control answers.
    DWORD GetTime(SYSTEMTIME& time) const {
        return static_cast<DWORD>(::SendMessageW(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)));
    }
};

class CProgressCtrl : public CControl {
public:
    void SetRange32(std::int32_t low, std::int32_t high) { ::SendMessageW(m_hWnd, PBM_SETRANGE32, low, high); }
    void SetStep(std::int32_t step) { ::SendMessageW(m_hWnd, PBM_SETSTEP, static_cast<WPARAM>(step), 0); }
    void StepIt() { ::SendMessageW(m_hWnd, PBM_STEPIT, 0, 0); }
};
