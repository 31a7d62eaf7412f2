#pragma once
// The folder the editor library was loaded from.
#include <QString>

QString EditorLibraryFolder();
