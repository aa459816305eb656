#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine::skeleton {

// The process-wide map from a name to a texture that atlas pages of that name (their folder joined
// with the page name) take instead of loading the file. The map retains its textures and is guarded
// by a mutex: atlases are also created on loader threads.

/// Binds texture to name; a name already bound keeps its first texture. Null arguments are ignored.
void _addSlotAttachmentTexture(const char* name, Texture2D* texture);
/// The texture bound to name, or null.
RefPtr<Texture2D> _getSlotAttachmentTexture(const char* name);
/// Unbinds name (releasing its texture) if it is bound.
void _removeSlotAttachmentTexture(const char* name);
/// Unbinds every name.
void _clearSlotAttachmentTexture();

}  // namespace engine::skeleton
