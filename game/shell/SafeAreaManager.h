// Device queries: which platform the game runs on and whether the screen has a cut-out at the top. On the
// desktop every flag is false and the safe area is the whole window.
#pragma once

#include "engine/core/Singleton.h"

namespace game {

class SafeAreaManager {
public:
    static SafeAreaManager& Instance();
    friend class engine::Singleton<SafeAreaManager>;
    SafeAreaManager(const SafeAreaManager&) = delete;
    SafeAreaManager& operator=(const SafeAreaManager&) = delete;

    bool JeAndroid() const;
    bool JeIOS() const { return false; }
    bool JeIPhone() const { return false; }
    bool JeNeznameIOSZariadenie() const { return false; }
    bool JeIPhoneX() const { return false; }
    bool JeIPhoneXR() const { return false; }
    bool JeIPhoneXS() const { return false; }
    bool JeIPhoneXSMax() const { return false; }
    bool JeIPhone11() const { return false; }
    bool JeIPhone11Pro() const { return false; }
    bool JeIPhone11ProMax() const { return false; }
    bool JeIPhone12Generic() const { return false; }
    bool JeIOSNotchCutout() const { return jeIOSNotchCutout; }
    // Whether the platform's safe area stops short of the top edge. Side and bottom insets do not count; a
    // screen whose size cannot be read counts as cut.
    bool JeNejakyCutout() const;

private:
    SafeAreaManager() = default;
    bool jeIOSNotchCutout = false;
};

}  // namespace game
