#pragma once
// The library's inspection as the window's plain views, in the words of the command line's
// reports; a part of TableAccess, the window's one contact with the library.

#include "DiskInspection.h"
#include "TableAccess.h"

#include <string>

namespace vexmar::inspector {

InspectionView ViewOf(const std::string& path, const Inspection& inspection,
                      const ImageFacts& image);

} // namespace vexmar::inspector
