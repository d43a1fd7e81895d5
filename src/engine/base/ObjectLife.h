#pragma once

namespace Engine {

// Shared by an engine object and everything that refers to it, so that a holder can tell what
// became of the object without touching it. Two moments matter: destruction (the object reads as
// null from then on) and freeing (its memory is given back, at the end of the frame of its
// Destroy): a delegate bound to the object keeps calling it until it is freed, and never after.
struct ObjectLife {
    bool alive = true;
    bool freed = false;
};

} // namespace Engine
