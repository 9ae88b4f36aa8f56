#pragma once

#include <CIInput>
#include <COOutput>

#include <QString>

class QModelIndex;
class TzProfileItem;
class TzProfileModel;

// One file of the conversion list: the profile it is converted with and the
// two records the media engine would hold for its conversion task.
struct DemoTask
{
    QString filePath;
    int groupID = -1;
    int profileID = -1;
    CIInput input;
    COOutput output;

    // Takes the profile at index with its own settings, dropping earlier adjustments.
    bool useProfile(TzProfileModel *model, const QModelIndex &index);
    // Takes the settings the user accepted in the settings dialog for the profile at index.
    bool useSettings(TzProfileModel *model, const QModelIndex &index, const TzProfileItem &settings,
                     int zoomMode, bool with3D);

    // Takes what a queued item converts with: its settings and zoom mode.
    void useQueued(const TzProfileModel *model, const TzProfileItem &settings, int zoomMode);
    // The profile's settings with the task's own 3D settings, where it has
    // them, over them; the task's output record is handed on beside them.
    void apply3DSettings(TzProfileItem *settings) const;

    QModelIndex profileIndex(const TzProfileModel *model) const;
    // The task's settings in the words of the profile's own choice lists.
    QString summary(const TzProfileItem *profile) const;
};
