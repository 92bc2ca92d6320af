#pragma once

// The application: registers the common controls, runs the main dialog
// modally and ends the program when it closes.
class CPelorinApp {
public:
    // False: there is no message loop of the application's own to enter.
    bool InitInstance();
};

extern CPelorinApp theApp;
