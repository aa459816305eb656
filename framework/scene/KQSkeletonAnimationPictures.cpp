// Changing a slot's picture at run time: a whole texture shown in place of the slot's attachment, or
// pixels written over an attachment's rectangle of its shared atlas page.
#include <cstdio>
#include <vector>

#include "engine/image/Image.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/SlotTextureMap.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "framework/scene/KQSkeletonTextureLoader.h"

using engine::RefPtr;
using namespace engine::skeleton;

namespace {

/// The name of the one region of a slot picture's atlas.
constexpr const char* kRegionName = "kqattachment";
/// The slot-texture map name under which setSlotTexture passes a texture object.
constexpr const char* kTextureKey = "_slotTextureKey_";

void logFailure(const char* operation, const std::string& message) {
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", operation, message.c_str());
}

/// A number as the atlas text of a slot picture writes it: fixed point, six decimals.
std::string fixed(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

/// One page named after the texture, whose single region covers all of its width x height points;
/// flipped, the untrimmed height is negative so the picture is laid out upside down.
std::string pictureAtlasText(const std::string& textureName, const char* pixelFormat, float width,
                             float height, bool flipY) {
    std::string text = "\n" + textureName + "\n";
    text += std::string("format: ") + pixelFormat + "\n";
    text += "filter: Linear,Linear\nrepeat: none\n";
    text += std::string(kRegionName) + "\n  rotate: false\n  xy: 0, 0\n";
    text += "  size: " + fixed(width) + ", " + fixed(height) + "\n";
    text += "  orig: " + fixed(width) + ", " + fixed(flipY ? -height : height) + "\n";
    text += flipY ? "  offset: 0, " + fixed(-height) + "\n" : std::string("  offset: 0, 0\n");
    text += "  index: -1\n";
    return text;
}

/// The picture of a region stored turned counter-clockwise: picture pixel (x, y) of a width x height
/// picture lands in column y, row width - 1 - x of the height x width stored block.
std::vector<uint8_t> turnedBlock(const uint8_t* pixels, int width, int height) {
    std::vector<uint8_t> block(static_cast<size_t>(width) * height * 4);
    for (int row = 0; row < width; ++row)
        for (int column = 0; column < height; ++column) {
            const uint8_t* from = pixels + (static_cast<size_t>(column) * width + (width - 1 - row)) * 4;
            std::copy(from, from + 4, block.begin() + (static_cast<size_t>(row) * height + column) * 4);
        }
    return block;
}

}  // namespace

int KQSkeletonAnimation::slotPictureIndex(const Slot& slot) const {
    for (size_t i = 0; i < _slotPictures.size(); ++i)
        if (slot.getAttachment() && _slotPictures[i].attachment.get() == slot.getAttachment())
            return static_cast<int>(i);
    return -1;
}

void KQSkeletonAnimation::setSlotTexture(const char* slotName, const char* textureFile,
                                         const char* pixelFormat, bool flipY) {
    Slot* slot = slotName ? findSlot(slotName) : nullptr;
    if (!slot || !textureFile) return;

    // Placed as the setup attachment when the skeleton has it for this slot, else as the one shown.
    const SlotData& data = slot->getData();
    const Attachment* placement =
        data.attachmentName.empty() ? nullptr : getSkeleton()->getAttachment(data.index, data.attachmentName);
    if (!placement) placement = slot->getAttachment();
    if (!placement || placement->getType() != AttachmentType::Region) {
        logFailure("setSlotTexture", "no region attachment to place the picture in slot " + data.name);
        return;
    }
    const auto& from = static_cast<const RegionAttachment&>(*placement);
    const float x = from.getX(), y = from.getY(), scaleX = from.getScaleX(), scaleY = from.getScaleY();
    const float rotation = from.getRotation(), width = from.getWidth(), height = from.getHeight();

    RefPtr<engine::Texture2D> texture = _getSlotAttachmentTexture(textureFile);
    if (!texture) texture = engine::Director::getInstance()->getTextureCache()->addImage(textureFile);
    if (!texture) {
        logFailure("setSlotTexture", std::string("cannot load the texture ") + textureFile);
        return;
    }
    const engine::Size size = texture->getContentSize();
    RefPtr<Atlas> atlas = Atlas::createFromText(
        pictureAtlasText(textureFile, pixelFormat ? pixelFormat : "RGBA8888", size.width, size.height, flipY),
        "");
    auto loader = atlas ? std::make_unique<AtlasAttachmentLoader>(atlas) : nullptr;
    RefPtr<RegionAttachment> attachment =
        loader ? loader->newRegionAttachment(kRegionName, kRegionName) : nullptr;
    if (!attachment) {
        logFailure("setSlotTexture", std::string("cannot make a picture of ") + textureFile);
        return;
    }

    disposeSlotAttachment(slot);
    attachment->setX(x);
    attachment->setY(y);
    attachment->setScaleX(scaleX);
    attachment->setScaleY(scaleY);
    attachment->setRotation(rotation);
    attachment->setWidth(width);
    attachment->setHeight(height);
    attachment->updateOffset();
    slot->setAttachment(attachment.get());
    _slotPictures.push_back({std::move(atlas), std::move(attachment), std::move(loader)});
}

void KQSkeletonAnimation::setSlotTexture(const char* slot, engine::Texture2D* texture, bool flipY) {
    _addSlotAttachmentTexture(kTextureKey, texture);
    setSlotTexture(slot, kTextureKey, "RGBA8888", flipY);
    _removeSlotAttachmentTexture(kTextureKey);
}

void KQSkeletonAnimation::clearSlotTexture(const char* slotName) {
    Slot* slot = slotName ? findSlot(slotName) : nullptr;
    if (!slot) return;
    disposeSlotAttachment(slot);
    slot->setAttachment(nullptr);
}

void KQSkeletonAnimation::disposeSlotAttachment(Slot* slot) {
    const int index = slot ? slotPictureIndex(*slot) : -1;
    if (index >= 0) _slotPictures.erase(_slotPictures.begin() + index);
}

bool KQSkeletonAnimation::setSlotAttachmentTexture(const char* slotName, const char* attachmentName,
                                                   const engine::Image* image) {
    const Slot* slot = slotName ? findSlot(slotName) : nullptr;
    const Attachment* attachment = slot ? chooseAttachment(*slot, attachmentName) : nullptr;
    if (!attachment) return false;
    const AtlasRegion* region = nullptr;
    if (attachment->getType() == AttachmentType::Region)
        region = static_cast<const RegionAttachment*>(attachment)->getRegion();
    else if (attachment->getType() == AttachmentType::Mesh)
        region = static_cast<const MeshAttachment*>(attachment)->getRegion();
    if (!region || !region->page) return false;
    // The page belongs to an atlas that the attachment retains; only the main thread gives it a texture.
    engine::Texture2D* texture = KQSkeletonTextureLoader::pageTexture(const_cast<AtlasPage&>(*region->page));
    if (!texture) return false;

    const int width = region->width, height = region->height;
    if (image && (image->getWidth() != width || image->getHeight() < height ||
                  image->getDataLen() < static_cast<size_t>(width) * image->getHeight() * 4)) {
        logFailure("setSlotAttachmentTexture", "the image of " + attachment->getName() + " needs " +
                                                   std::to_string(width) + " x " + std::to_string(height) +
                                                   " RGBA8888 pixels");
        return false;
    }
    std::vector<uint8_t> block;
    const uint8_t* pixels = nullptr;
    if (!image)
        block.assign(static_cast<size_t>(width) * height * 4, 0);
    else if (region->rotate)
        block = turnedBlock(image->getData(), width, height);
    else
        pixels = image->getData();
    if (!pixels) pixels = block.data();
    // A turned picture covers height x width pixels of the page.
    return region->rotate ? texture->updateWithData(pixels, region->x, region->y, height, width)
                          : texture->updateWithData(pixels, region->x, region->y, width, height);
}

bool KQSkeletonAnimation::setSlotAttachmentTexture(const char* slot, const char* attachment,
                                                   const std::string& imageFile) {
    RefPtr<engine::Image> image(new engine::Image());
    image->release();
    if (!image->initWithImageFile(imageFile)) return false;
    return setSlotAttachmentTexture(slot, attachment, image.get());
}
