#pragma once
// The scene the simulated instrument stands in when no --scene is given.

namespace host {

const char* defaultSceneText();

} // namespace host
