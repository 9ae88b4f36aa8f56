#pragma once

class QApplication;

// Fusion with a dark palette: how the picker looks to users of dark desktops.
void applyDemoDarkTheme(QApplication *app);
