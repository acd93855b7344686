/*
 * Defines the shared target folder string and a startup step beside it.
 */
#include "installer/extract_folder.h"

#include "platform/startup_step.h"

std::wstring g_extractFolder;

namespace {
const Znapi::StartupStep g_extractFolderBuilt("folder string");
}  // namespace
