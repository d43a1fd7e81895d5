#pragma once

#include "engine/base/Type.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

// In one source file, inside the class's namespace: the record of a component type that scene and
// template files name "<Namespace>.<Name>". It derives from BaseType and is created by its parameterless
// constructor; the fields those files may set follow as FieldTable calls, when it has any:
//   ENGINE_DEFINE_COMPONENT(RootModule, "Corvane", Engine::MonoBehaviour,
//                           .Add("m_FrameRate", &RootModule::m_FrameRate)
//                           .AddAsset("m_Setting", &RootModule::m_Setting))
#define ENGINE_DEFINE_COMPONENT(Name, Namespace, BaseType, ...)                                                        \
    ENGINE_DEFINE_TYPE(Name, ::Engine::Type::Class<Name>(Namespace, #Name)                                             \
                                 .Base<BaseType>()                                                                     \
                                 .Creates<::Engine::Component>()                                                       \
                                     __VA_OPT__(.Attribute(::Engine::FieldTable::For<Name>() __VA_ARGS__)))
