#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>

// What the settings dialog's parts (frame, option lists, audio rules, 3D,
// read-back) share; not installed.
namespace TzProfileSettings {

// Bit of CIInput::GetInputControl() telling that the task carries its own 3D settings.
constexpr int InputHas3DSettings = 0x20;

// Engine texts compared with codec names, which are plain ASCII.
QString engineAscii(const char *text, std::size_t size);

// The product shows the "3D Settings" group only when it asks for it.
bool show3DSettings();

// The audio encoders that accept 5.1 channels, as "codec$label".
QStringList multiChannelCodecs();

} // namespace TzProfileSettings
