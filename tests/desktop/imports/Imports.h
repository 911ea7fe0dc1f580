// Stands in for single Windows functions that Wine lacks or that a test must observe. The program imports msimg32.dll,
// so this library, under that name, is loaded first and rewrites entries of the program's import table.
#pragma once

#include "platform/Json.h"

// Does nothing when the program does not import the function. This library's own calls still reach the real one.
void ReplaceImportAddress(const char* name, void* replacement);

template <class TFunction>
void ReplaceImport(const char* name, TFunction* replacement)
{
    ReplaceImportAddress(name, reinterpret_cast<void*>(replacement));
}

// Appends {"call": name, "process": id, …details} as a line to C:\calls.log.
void RecordCall(const char* name, TJson details = TJson::object());
