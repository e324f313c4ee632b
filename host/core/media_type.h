#pragma once
#include <string_view>

namespace quarvo::assets {

// Media type announced for a served file, chosen by its extension. Module scripts are
// refused under anything but the registered script type, so ".js" must stay exact.
std::string_view media_type_for(std::string_view path);

}  // namespace quarvo::assets
