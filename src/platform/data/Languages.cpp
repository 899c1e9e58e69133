/*
 * Builds the readable list of codes straight from kLanguageCodes, so a language added there
 * appears here too.
 */
#include "platform/data/Languages.h"

namespace pc {

std::string languageCodeList(std::string_view comma, std::string_view last) {
    std::string list;
    for (size_t i = 0; i < kLanguageCodes.size(); ++i) {
        if (i > 0) list += i + 1 == kLanguageCodes.size() ? last : comma;
        list += kLanguageCodes[i];
    }
    return list;
}

} // namespace pc
