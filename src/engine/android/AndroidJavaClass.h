#pragma once

#include "engine/android/AndroidJavaObject.h"
#include "engine/android/NativeObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// An open native class, released when the handle goes, also when a call on it raised. Opening a class
// that is not registered raises AndroidJavaException ("java.lang.ClassNotFoundException"). Main
// thread only.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string_view className);
    ~AndroidJavaClass();
    AndroidJavaClass(const AndroidJavaClass&) = delete;
    AndroidJavaClass& operator=(const AndroidJavaClass&) = delete;

    void CallStatic(std::string_view operation, const std::vector<std::string>& args = {}) const;
    // A static object field; a field that holds no object raises AndroidJavaException.
    AndroidJavaObject GetStaticObject(std::string_view field) const;

private:
    std::shared_ptr<NativeObject> m_Class;
};

} // namespace Engine
