#pragma once

// Resource and control identifiers of the program.
#define IDR_MAINFRAME 128
#define IDD_PELORIN_DIALOG 100

#define IDC_BROWSE_SOURCE 1000
#define IDC_BROWSE_OUTPUT 1001
#define IDC_SOURCE_FOLDER 1002
#define IDC_OUTPUT_FOLDER 1003
#define IDC_END_DATE 1004
#define IDC_START_DATE 1005
#define IDC_PROGRESS 1006
