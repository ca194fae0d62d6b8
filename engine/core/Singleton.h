// Process-wide objects created at first use (the game's managers). They live until the program ends; a test
// program tears them all down between its tests, so that each test starts from what a fresh process has.
#pragma once

#include <vector>

namespace engine {

class Singletons {
public:
    // Destroys every singleton created so far, the last created first; the next use creates it again.
    static void DestroyAll();
    // Used by Singleton<T>.
    static void Created(void (*destroy)());

private:
    static std::vector<void (*)()>& List();
};

// The one T of the process. A class with a private constructor befriends Singleton<itself>.
template <class T>
class Singleton {
public:
    static T& Get() {
        if (!instance_) Create();
        return *instance_;
    }
    static bool Exists() { return instance_ != nullptr; }

private:
    static void Create() {
        instance_ = new T();
        Singletons::Created(&Destroy);
    }
    static void Destroy() {
        T* gone = instance_;
        instance_ = nullptr;
        delete gone;
    }
    static inline T* instance_ = nullptr;
};

}  // namespace engine
