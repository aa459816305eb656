#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine::skeleton {

enum class AttachmentType { Region, Mesh, BoundingBox };

/// Something a slot can show. Shared by skins and the slots that show it.
class Attachment : public Ref {
public:
    const std::string& getName() const { return _name; }
    AttachmentType getType() const { return _type; }

protected:
    Attachment(std::string name, AttachmentType type) : _name(std::move(name)), _type(type) {}

private:
    std::string _name;
    AttachmentType _type;
};

}  // namespace engine::skeleton
