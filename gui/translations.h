#pragma once
// Qt's own words (the standard buttons of questions and dialogs, the file and print dialogs)
// in the interface's language: Danish from Debian's Qt translations, or Qt's own English.

void use_qt_translations(bool english);
