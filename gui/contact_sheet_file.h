#pragma once
// trelvo --contact-sheet: the class's pictures into a PDF file without a window.

#include "app/picture_export.h"

struct CommandLine;

// Prints what it has to say on stderr and gives the exit status: 0 when the PDF was written,
// 1 when no picture could be used or the file could not be written, 2 for a bad name.
int write_contact_sheet(const CommandLine& command, trelvo::Language language);
