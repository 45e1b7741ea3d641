// KeyHolds.cpp: the keys each device holds, and when the game sees them go up.
#include "platform/KeyHolds.h"

#include <algorithm>

namespace {

template <class Hold> bool Forget(std::vector<Hold>& holds, const Hold& hold) {
    const auto found = std::find(holds.begin(), holds.end(), hold);
    if (found == holds.end()) {
        return false;
    }
    holds.erase(found);
    return true;
}

} // namespace

bool KeyHolds::Held(UINT vk) const {
    return std::any_of(m_held.begin(), m_held.end(),
                       [&](const Hold& hold) { return hold.vk == vk; });
}

void KeyHolds::Press(int device, UINT vk) {
    // A new press on the device: a key-up it still owed from before a let-go is void.
    Forget(m_letGo, Hold{device, vk});
    if (std::find(m_held.begin(), m_held.end(), Hold{device, vk}) == m_held.end()) {
        m_held.push_back(Hold{device, vk});
    }
}

bool KeyHolds::Release(int device, UINT vk) {
    if (Forget(m_letGo, Hold{device, vk})) {
        return false;
    }
    Forget(m_held, Hold{device, vk});
    return !Held(vk);
}

std::vector<UINT> KeyHolds::LetGoAll() {
    std::vector<UINT> keys;
    for (const Hold& hold : m_held) {
        if (std::find(keys.begin(), keys.end(), hold.vk) == keys.end()) {
            keys.push_back(hold.vk);
        }
        m_letGo.push_back(hold);
    }
    m_held.clear();
    return keys;
}
