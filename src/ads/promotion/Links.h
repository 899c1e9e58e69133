#pragma once
// One promotion: where its link, status and picture are fetched from (scene data) and what has
// arrived (run time). A run-time field is absent until something stores a value in it; a
// stored empty text is present.
#include <memory>
#include <optional>
#include <string>

#include "platform/data/FieldCodec.h"

namespace pc {

struct PixelImage;

struct Links {
    std::string name;       // a label; not used by the code
    std::string TextUrl;    // its body is the address a tap opens
    std::string statusUrl;  // its body is the promotion's status
    std::string ImageUrl;   // the tile picture
    std::optional<std::string> Link;        // from TextUrl, or given by scene data
    std::optional<std::string> shouldShow;  // from statusUrl
    std::shared_ptr<const PixelImage> CpTexture;  // from ImageUrl; null while absent
};

// Scene data writes a promotion as {"name": ..., "TextUrl": ..., "statusUrl": ..., "ImageUrl": ...}
// with an optional "Link"; any other key is an error.
template <>
struct FieldCodec<Links> : CodecBase<Links> {
    static const char* typeName() { return "Links"; }
    static bool read(const DataNode& n, Links& out, BindContext& ctx);
};

} // namespace pc
