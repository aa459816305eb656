// The photo album: opening, the list of cards and closing.
#include "game/dressup/ShowPhotoLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Color.h"
#include "engine/nodes/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQScrollItem.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/core/KQVScrollLayer.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/PhotoAlbumRules.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDModalDialog.h"

namespace {

/// The phone header sits this far below the top of its picture's upper half once in the list.
constexpr float kHeaderLift = 28;
constexpr int kHeaderZOrder = -1;
constexpr int kPhotoGrowthRange = 150;

}  // namespace

ShowPhotoLayer* ShowPhotoLayer::create() {
    return engine::createAutoreleased<ShowPhotoLayer>();
}

bool ShowPhotoLayer::init() {
    if (!KQLayer::init()) return false;
    // Seeds the random numbers before initPhotoScrollLayer draws the growth of the love counts.
    KQUtils::randomize();
    KQLayerJson* layout = LayoutNodes::loadCentred(kLayoutFile, "ShowPhotoLayer");
    // A missing layout or dialog still counts as a successful init. The weak pointers then stay
    // null, which is why the other methods check them before use.
    if (!layout) return true;
    layerJson = layout;
    ZDModalDialog* dialog = ZDModalDialog::create(layout, true);
    if (!dialog) return true;
    photoDialog = dialog;
    addChild(dialog);
    dialog->setOnDialogClose([](ZDModalDialog*) { Common::sound.play("Common:006"); });

    const LayoutNodes nodes(layout, "ShowPhotoLayer");
    engine::WeakPtr<ZDModalDialog> weakDialog(dialog);
    // The format pads the number to three digits, so the areas looked up are closeLayer001 to
    // closeLayer004; a missing one is skipped.
    for (int i = 1; i <= 4; ++i) {
        if (KQLayer* area = nodes.layer(kq::format("closeLayer%03i", i).c_str()))
            area->setOnClick([weakDialog](engine::Node*, KQTouchEvent*) {
                if (ZDModalDialog* modal = weakDialog.get()) modal->close(-1);
            });
    }
    // Both nodes only serve as models: everyBg is cloned for each card and everyPos gives the
    // cards' x position.
    setNodeVisible(nodes.sprite("everyBg"), false);
    setNodeVisible(nodes.sprite("everyPos"), false);
    // Needs layerJson to be set, and runs before show so that the dialog appears with its cards in
    // place.
    initPhotoScrollLayer();
    Common::sound.play("Common:007");
    dialog->show(ZDModalDialogAnimationEaseBack);
    if (KQSprite* home = nodes.sprite("photohome"))
        home->setOnClick([this](engine::Node*, KQTouchEvent*) { closePhotoLayer(); });
    return true;
}

// Builds one card for each filled album place, saves the grown love counts, and then hands the
// cards to a new scroll list laid over photoRectLayer. The phone header moves into that list
// afterwards.
void ShowPhotoLayer::initPhotoScrollLayer() {
    KQLayerJson* layout = layerJson.get();
    const LayoutNodes nodes(layout, "ShowPhotoLayer");
    KQSprite* marker = nodes.sprite("everyPos");
    KQLayer* rectLayer = nodes.layer("photoRectLayer");
    // Without these nodes no list is made; photoScrollLayer stays null and the counts are neither
    // grown nor saved.
    if (!marker || !marker->getParent() || !rectLayer || !rectLayer->getParent()) return;
    const float cardX = marker->getParent()->convertToWorldSpace(marker->getPosition()).x;

    const std::vector<int> places = albumPlaces(DataAccess::getSavedPhotoSequenceVector());
    // Loaded before the loop because addPhotoToScrollItem reads and updates the entry of each
    // card's place.
    loveVector = getLoveVectorInt();
    std::vector<engine::RefPtr<KQScrollItem>> items;
    for (int i = 0; i < kAlbumPlaces; ++i) {
        // A zero marks an empty place. The index still advances, so the later cards keep their own
        // place numbers.
        if (places[i] == 0) continue;
        KQSprite* card = getEveryonePhotoBgSprite();
        if (!card) continue;
        card->setPositionX(cardX);
        // The tag is the album place and the user tag the photo number: photo 7 at place 2 gets
        // tag 2 and user tag 7. Deleting uses the first, sending and saving use the second. Both
        // are set before addPhotoToScrollItem, which reads the tag.
        card->setTag(i);
        card->setUserTag(static_cast<float>(places[i]));
        addPhotoToScrollItem(card, places[i]);
        const engine::Size size = card->getContentSize();
        items.emplace_back(KQScrollItem::create(card, size.width, size.height));
    }
    // Written once after the loop, when every card has put its new count into the vector.
    savedLoveVectorInt(loveVector);

    KQVScrollLayer* list = KQVScrollLayer::create();
    photoScrollLayer = list;
    list->initWithItems(items, rectLayer->getBoundingBox(), nullptr, false, kPressOpacity,
                        engine::Color3B::GRAY, true, false, true, kCardSpace, 0);
    // The list's rectangle is photoRectLayer's bounding box, which is in the coordinates of that
    // layer's parent, so the list is added to the same parent.
    rectLayer->getParent()->addChild(list, kListZOrder);
    list->setScrollFirstLastSpace(getPhotoScrollHighBgHeight(), 0);

    // As a child of the list the header scrolls with the cards. It goes up by half its height less
    // kHeaderLift: a header 200 high moves up by 100 - 28 = 72.
    if (KQSprite* header = nodes.sprite("phoneBg")) {
        TQUtils::reorderNodeToOtherParent(header, list);
        header->setLocalZOrder(kHeaderZOrder);
        header->setPositionY(header->getPositionY() + header->getContentSize().height * 0.5f - kHeaderLift);
        // cardsLeft takes the list's other children for cards, so the header has to be known
        // before checkLastPhoto counts them.
        _phoneHeader = header;
    }
    setLabelText(nodes.label("model001Name"), Common::getMessageText("model001:name"));
    checkLastPhoto();
}

// Clones the template card and wires the clone. It returns null without a layout or template, and
// the caller then leaves that place out of the list.
KQSprite* ShowPhotoLayer::getEveryonePhotoBgSprite() {
    KQSprite* templateCard = layerJson ? layerJson->getSubSprite("everyBg") : nullptr;
    if (!templateCard) return nullptr;
    auto* card = dynamic_cast<KQSprite*>(templateCard->clone(false, true));
    if (!card) return nullptr;
    // The template was hidden in init, so its clone has to be made visible.
    card->setVisible(true);
    setEveryonePhotoBgEvent(card);
    return card;
}

// Looks up the buttons on the card itself, while touch rectangles and label styles come from the
// shared layout. A button the card lacks is skipped, and the others still work.
void ShowPhotoLayer::setEveryonePhotoBgEvent(KQSprite* card) {
    KQLayerJson* layout = layerJson.get();
    const LayoutNodes nodes(layout, "ShowPhotoLayer");
    auto button = [card](const char* name) { return dynamic_cast<KQSprite*>(card->getChildByName(name)); };
    KQSprite* remove = button("delete");
    KQSprite* share = button("share");
    KQSprite* email = button("email");
    KQSprite* save = button("savedPhone");
    KQSprite* love = button("love");

    // Gives a button the touch area drawn for it in the layout; with either node missing it keeps
    // its own. The delete button is not given one.
    const auto hitRect = [&nodes](KQSprite* target, const char* rectName) {
        KQLayer* rect = nodes.layer(rectName);
        if (target && rect) target->setCustomizeTouchRect(rect->getBoundingBox(), true);
    };
    hitRect(share, "shareTouchRect");
    hitRect(email, "emailTouchRect");
    hitRect(save, "photoTouchRect");
    hitRect(love, "loveTouchLayer");

    using Handler = void (ShowPhotoLayer::*)(engine::Node*, KQTouchEvent*);
    // Pairs each button with its member function, so that the loop below gives all of them the
    // same wiring.
    const std::pair<KQSprite*, Handler> handlers[] = {
        {remove, &ShowPhotoLayer::deleteButtonOnClick}, {share, &ShowPhotoLayer::shareButtonOnClick},
        {email, &ShowPhotoLayer::emailButtonOnClick},   {save, &ShowPhotoLayer::photoButtonOnClick},
        {love, &ShowPhotoLayer::loveButtonOnClick},
    };
    engine::WeakPtr<ShowPhotoLayer> weakSelf(this);
    for (const auto& [target, handler] : handlers) {
        if (!target) continue;
        // The button holds only a weak pointer to the album, so a tap after the album is gone does
        // nothing.
        target->setOnClick([weakSelf, handler](engine::Node* node, KQTouchEvent* event) {
            if (ShowPhotoLayer* self = weakSelf.get()) (self->*handler)(node, event);
        });
        // A button scrolled out of the list's window takes no touch.
        target->setOnTouchAble([weakSelf](engine::Node*, KQTouchEvent* event) {
            ShowPhotoLayer* self = weakSelf.get();
            KQVScrollLayer* list = self ? self->photoScrollLayer.get() : nullptr;
            return list && event && event->touch && list->containsTouchLocation(event->touch);
        });
    }
    if (save)
        setLabelText(createLabelWithJson(layout, save, "savedPhoneText"),
                     Common::getMessageText("snapshot:photos"));
    if (email)
        setLabelText(createLabelWithJson(layout, email, "emailText"),
                     Common::getMessageText("snapshot:email"));
    if (share)
        setLabelText(createLabelWithJson(layout, share, "shareText"),
                     Common::getMessageText("snapshot:share"));
    // Left empty here: addPhotoToScrollItem finds it by this name and writes the count, and
    // loveButtonOnClick later reads and rewrites it.
    createLabelWithJson(layout, card, "loveCount");
}

engine::Label* ShowPhotoLayer::createLabelWithJson(KQLayerJson* json, engine::Node* parent,
                                                   const char* name) {
    engine::Label* style = json && parent ? LayoutNodes(json, "ShowPhotoLayer").label(name) : nullptr;
    if (!style) return nullptr;
    engine::Label* label = engine::Label::create();
    // The copy keeps the style label's name, which is how getChildByName finds it on the card.
    label->setName(name);
    label->setPosition(style->getPosition());
    label->setAnchorPoint(style->getAnchorPoint());
    const engine::TTFConfig font = style->getTTFConfig();
    // Only a style with a font file has a configuration worth copying; otherwise the system font
    // size below applies.
    if (!font.fontFilePath.empty()) label->setTTFConfig(font);
    label->setSystemFontSize(style->getSystemFontSize());
    label->setTextColor(style->getTextColor());
    label->setScaleX(style->getScaleX());
    label->setScaleY(style->getScaleY());
    parent->addChild(label, style->getLocalZOrder());
    return label;
}

void ShowPhotoLayer::addPhotoToScrollItem(KQSprite* card, int photoNumber) {
    if (auto* frame = dynamic_cast<KQLayer*>(card->getChildByName("photoShowLayer"))) {
        frame->setClipArea(frame->getBoundingBox(), true);
        const std::string file = DataAccess::getSavedToAppPhotoByInt(photoNumber);
        KQSprite* photo = KQSprite::create(file.c_str(), true);
        // The width check also guards the division below, which a picture of width zero would
        // break.
        if (photo && photo->getContentSize().width > 0) {
            const engine::Size size = frame->getContentSize();
            photo->setPosition(size.width / 2, size.height / 2);
            // The height follows the same factor: a photo 1536 wide is scaled by 768 / 1536 = 0.5.
            // What does not fit the frame is cut off by its clip area.
            photo->setScale(kPhotoWidth / photo->getContentSize().width);
            frame->addChild(photo);
        } else {
            // The card stays, with an empty frame: its place and buttons still work.
            engine::log("TQ : ShowPhotoLayer: photo %d (%s) cannot be loaded; its card shows no picture",
                        photoNumber, file.c_str());
        }
    }
    const int place = card->getTag();
    // A card whose place has no entry in the vector keeps its picture but shows no count.
    if (place < 0 || place >= static_cast<int>(loveVector.size())) return;
    // The random part covers kPhotoGrowthRange values, so a saved 200 comes back as 250 to 399,
    // and a saved 950 as 1000.
    const int count = grownLoveCount(loveVector[place], KQUtils::randomInt(kPhotoGrowthRange));
    if (auto* label = dynamic_cast<engine::Label*>(card->getChildByName("loveCount")))
        label->setString(loveCountLabel(count));
    loveVector[place] = count;
}

// Taken from the height of the layout's bgHighLayer; without a layout or that layer there is no
// extra room.
float ShowPhotoLayer::getPhotoScrollHighBgHeight() const {
    KQLayer* room = layerJson ? LayoutNodes(layerJson.get(), "ShowPhotoLayer").layer("bgHighLayer") : nullptr;
    return room ? room->getContentSize().height : 0;
}

// When nothing has been saved yet, the default text is parsed in place of a saved one, so both
// cases take the same path.
std::vector<int> ShowPhotoLayer::getLoveVectorInt() {
    return loveCountsFromText(
        engine::KeyValueStore::instance().getStringForKey(kLoveCountKey, defaultLoveCountsText()));
}

// The flush comes right after the write, so the new counts do not wait for a later save.
void ShowPhotoLayer::savedLoveVectorInt(const std::vector<int>& counts) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setStringForKey(kLoveCountKey, loveCountsText(counts));
    store.flush();
}

void ShowPhotoLayer::onEnterTransitionDidFinish() {
    KQLayer::onEnterTransitionDidFinish();
    if (KQVScrollLayer* list = photoScrollLayer.get()) list->setPosition(0, list->getMinPosition());
}

// The dialog gets a head start to play its closing before RemoveSelf takes the whole layer away;
// without a dialog the layer is still removed.
void ShowPhotoLayer::closePhotoLayer() {
    if (ZDModalDialog* dialog = photoDialog.get()) dialog->close(-1);
    runAction(engine::Sequence::create(engine::DelayTime::create(kHomeRemoveSeconds),
                                       engine::RemoveSelf::create()));
}
