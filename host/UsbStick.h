#pragma once
// The simulated USB stick: "\Hard Disk" below the root. Plugging copies a
// folder of the host in as the stick's content and announces the volume;
// unplugging hides it (its files stay below the root for a look afterwards).
#include <filesystem>
#include <string>

namespace host {

bool plugUsbStick(const std::filesystem::path& content, std::string& error);
bool unplugUsbStick(std::string& error);

} // namespace host
