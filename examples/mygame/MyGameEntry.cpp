/*
 * Names GameApp's type as the entry of the "MyGame" assembly.
 */
#include "GameApp.h"
#include "engine/hotupdate/AssemblyEntry.h"

ENGINE_ASSEMBLY_ENTRY("MyGame", &GameApp::StaticType())
