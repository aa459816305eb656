// The photo album: ten photo numbers, oldest first, and the new-photo flag.
#include <algorithm>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQUtils.h"
#include "game/shell/DataAccess.h"
#include "game/shell/SavedIntList.h"

namespace {

// Keeps the list of photo numbers in the key-value store and derives file names from them; the
// pictures themselves are neither read nor written here. Used entries stand at the front by age
// with zeros behind them, and adding and removing keep it so. For a new photo, the number is asked
// for first, the caller writes the picture, and savedNewAppPhoto records it last, because after
// recording getNewAppPhotoNo can answer with another number.
constexpr size_t kAlbumSlots = 10;
constexpr const char* kAlbumKey = "photoSavedSequence";

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

}  // namespace

std::vector<int> DataAccess::getSavedPhotoSequenceVector() {
    std::vector<int> list = readSavedIntList(
        store().getStringForKey(kAlbumKey, writeSavedIntList(std::vector<int>(kAlbumSlots, 0), 2)));
    if (list.size() < kAlbumSlots) list.resize(kAlbumSlots, 0);
    return list;
}

void DataAccess::savedSequenece(const std::vector<int>& list) {
    store().setStringForKey(kAlbumKey, writeSavedIntList(list, 2));
    store().flush();
}

void DataAccess::savedPhotoSequence(std::vector<int> list, int n) {
    auto empty = std::find(list.begin(), list.end(), 0);
    // With 4, 7, 0, 0 and n = 2 the list becomes 4, 7, 2, 0.
    if (empty != list.end()) {
        *empty = n;
    } else {
        if (!list.empty()) list.erase(list.begin());
        list.push_back(n);
    }
    savedSequenece(list);
}

void DataAccess::removeSequenceNo(std::vector<int> list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) {
        engine::log("TQ : removeSequenceNo: position %d lies outside the album of %zu", position,
                    list.size());
        return;
    }
    list.erase(list.begin() + position);
    // The added zero keeps the length and the packing: removing position 1 from 4, 7, 2, 0 leaves
    // 4, 2, 0, 0.
    list.push_back(0);
    savedSequenece(list);
}

bool DataAccess::isSavedThisPhotoInt(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

std::string DataAccess::getSavedToAppPhotoByInt(int n) {
    return KQUtils::getWritableFolderPath() + kq::format("savedPhoto%03i.png", n);
}

int DataAccess::getNewAppPhotoNo() {
    const std::vector<int> list = getSavedPhotoSequenceVector();
    for (int n = 1; n <= static_cast<int>(kAlbumSlots); ++n)
        if (!isSavedThisPhotoInt(list, n)) return n;
    // Reached when 1 to 10 are all in use; the padded list is never empty, so front is valid.
    return list.front();
}

std::string DataAccess::getSavedToAppPhotoPath() {
    return getSavedToAppPhotoByInt(getNewAppPhotoNo());
}

void DataAccess::savedNewAppPhoto(int n) {
    std::vector<int> list = getSavedPhotoSequenceVector();
    // A number already in the album (the oldest one, overwritten) moves to the newest place.
    auto old = std::find(list.begin(), list.end(), n);
    if (old != list.end()) {
        list.erase(old);
        // Makes up for the erased entry. In a full album there would otherwise be no zero, and
        // savedPhotoSequence would drop the next oldest photo too. From 1 to 10 with n = 1 the
        // list becomes 2 to 10, 0 and then 2 to 10, 1.
        list.push_back(0);
    }
    savedPhotoSequence(list, n);
}

bool DataAccess::isShowPhotoButton() {
    // Since zeros stand behind the used entries, a zero in front means an empty album.
    return getSavedPhotoSequenceVector().front() != 0;
}

void DataAccess::setIsHaveNewAppPhoto(bool isNew) {
    store().setBoolForKey("isNewAppPhoto", isNew);
    store().flush();
}

bool DataAccess::isHaveNewAppPhoto() {
    return store().getBoolForKey("isNewAppPhoto", false);
}
