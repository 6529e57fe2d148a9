#pragma once
// A laid-out sheet page as JSON for the page's print view, which paints it as SVG.

#include <string>
#include <vector>

#include "app/contact_sheet.h"

namespace trelvo::web {

// The page the browser prints on, as the desktop's PDF has it: A4 with margins of 10 points
// at 1200 printer pixels an inch.
SheetOptions browser_sheet_options(SheetOptions options);

// {"rects":[x,y,w,h,colour,...],"fills":[{"region":[x,y,w,h,...],"solid":0|1,"lines":[x1,y1,x2,y2,w,...],
//  "dots":[x,y,d,...]}],"lines":[...],"dots":[...],"texts":[{"x","y","w","h","size","align","bold","text"}]}
std::string sheet_json(const SheetPage& page);

// Every page of the pictures as a JSON array of pages.
std::string sheets_json(const std::vector<ClassPicture>& pictures, const SheetOptions& options);

}  // namespace trelvo::web
