// The child scenario "extract <folder>": ExtractPayload into the folder, run
// as a child process by the test programs of the extraction, since its
// failures end the process.
#include "installer/extract_folder.h"
#include "installer/extraction.h"
#include "tests/support/child_process.h"

ZN_CHILD_SCENARIO(extract) {
    g_extractFolder = arguments.at(0);
    ExtractPayload();
    return 0;
}
