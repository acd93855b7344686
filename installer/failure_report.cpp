#include "installer/failure_report.h"

#include <cstdlib>

#include "installer/framework/message_box.h"

void ReportFailureAndExit(const wchar_t* text) {
    AfxMessageBox(text, MB_OK);
    // The static objects' destructors run; the dialog, if one is open, is
    // left to the end of the process.
    std::exit(1);
}
