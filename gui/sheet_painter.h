#pragma once
// Paints the class's pictures on printed pages as app/ laid them out: on a printer from the
// print dialog, or into a PDF for the command line.

#include <QByteArray>
#include <QString>

#include <vector>

#include "app/contact_sheet.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

void paint_sheet(QPainter& painter, const trelvo::SheetPage& page);

// The options for the device's printable area; the rest as given.
trelvo::SheetOptions sheet_options_for(const QPagedPaintDevice& device, trelvo::SheetOptions options);

// Every page on the device, begun and ended here. False when there is nothing to print, the
// device could not be opened or a page could not be started.
bool print_sheets(QPagedPaintDevice& device, const std::vector<trelvo::ClassPicture>& pictures,
                  trelvo::SheetOptions options);

// On the printer of a print dialog; a PDF file chosen there is made whole first and saved as
// a picture is saved, so a failure leaves an older file of the name as it was.
bool print_sheets_safely(QPrinter& printer, const std::vector<trelvo::ClassPicture>& pictures,
                         trelvo::SheetOptions options);

// The options the PDF below lays its pages out with.
trelvo::SheetOptions pdf_sheet_options(trelvo::SheetOptions options);

// The pages as a PDF on A4 with margins of 10 mm, vector shapes and text only.
QByteArray sheets_pdf(const std::vector<trelvo::ClassPicture>& pictures, trelvo::SheetOptions options);

// The date at the foot of the pages.
QString sheet_date();
