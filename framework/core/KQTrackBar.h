#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

class KQSprite;

/// The page indicator: a row of dots, one per page, centred on the indicator's position, with the
/// selected dot's picture shown in place of the selected dot. Dots are KQSprite children at z order
/// 0 tagged with their index; the selected picture is a child at z order 1 tagged -1.
class KQTrackBar : public KQLayer {
public:
    static KQTrackBar* create();

    /// KQLayer's initialisation, then anchored at its middle, the anchor taking part in positioning.
    bool init() override;

    /// Sets the pictures, the scale of every dot and the gap between dots, and rebuilds the dots.
    void setSpriteFile(const char* dotFile, const char* selectedDotFile, float scale, float spacing);
    /// For n above 0: n dots, rebuilt, with index 1 selected (refused for a single dot).
    void setCount(int n);
    int getCount() const { return _count; }
    /// -1 while nothing is selected.
    int getSelectedIndex() const { return _selectedIndex; }
    /// Shows dot i under the selected picture; nothing for an index outside the dots.
    void setSelectIndex(int i);
    /// Removes every child and makes the dots again: the row is count dots spaced by the selected
    /// picture's width plus the spacing, as high as that picture.
    void recreateSprites();

    /// A new indicator with the same pictures, count, scale, spacing and selection, and the mix-in
    /// settings (callbacks included).
    KQBase* clone(bool copyAll, bool copyPlainChildren) override;

private:
    int _selectedIndex = -1;
    int _count = 0;
    std::string _dotFile;
    std::string _selectedDotFile;
    float _scale = 1.0f;
    float _spacing = 0;
    engine::RefPtr<KQSprite> _selectedSprite;
};
