/*
 * Fills a task's ids, input and output from a profile, from settings edited on top of one, or from
 * queued settings, and describes the result in a line of text. Each way starts from a fresh input
 * and output, so nothing of an earlier choice remains. The 3D values in the input count only while
 * their bit in inputControl is set, which apply3DSettings() tests before it copies them back.
 */
#include "demotask.h"

#include <TzProfileChoice>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QCoreApplication>
#include <QStringList>

#include <cstddef>

namespace {

// Bit of CIInput::inputControl: the task carries its own 3D settings.
constexpr int TaskHas3DSettings = 0x20;

// N is taken from the array itself, so the limit always matches the field. qstrncpy() ends the
// text with a zero byte: a field of 8 keeps at most 7 bytes of a longer name.
template<std::size_t N>
void setCodecName(char (&target)[N], const QString &name)
{
    qstrncpy(target, name.toLocal8Bit().constData(), N);
}

void writeOutput(COOutput &output, const TzProfileItem &settings)
{
    // Clears the fields that are not assigned below.
    output = COOutput();
    setCodecName(output.outVideoCodec, settings.videoCodecName);
    output.outWidth = settings.width;
    output.outHeight = settings.height;
    output.outFrameRate = settings.frameRate;
    output.outVideoBitRate = settings.videoBitRate;
    output.outRatioWidth = settings.displayRatioWidth;
    output.outRatioHeight = settings.displayRatioHeight;
    setCodecName(output.outAudioCodec, settings.audioCodecName);
    output.outSampleRate = settings.sampleRate;
    output.outChannels = settings.channel;
    output.outAudioBitRate = settings.audioBitRate;
}

// The label that a value$label choice list gives to value, or value itself.
QString choiceLabel(const QString &choices, const QString &value)
{
    // Values are compared as text, so numbers have to arrive in the spelling the list uses. A
    // value that is not listed, or listed without a label, is shown as it is.
    for (const TzProfileChoice &choice : TzProfileChoice::fromList(choices)) {
        if (!choice.hasLabel || choice.value != value)
            continue;
        // The one label of the catalogue's lists that is meant to be translated.
        if (choice.label == QLatin1String("Keep Original"))
            return QCoreApplication::translate("DemoTask", "Keep Original");
        return choice.label;
    }
    return value;
}

// An unknown code gives an empty string, which summary() drops from its list.
QString zoomModeName(int code)
{
    switch (code) {
    case 0:
        return QCoreApplication::translate("DemoTask", "Full");
    case 1:
        return QCoreApplication::translate("DemoTask", "Letterbox");
    case 4:
        return QCoreApplication::translate("DemoTask", "Pan & Scan");
    case 5:
        return QCoreApplication::translate("DemoTask", "Medium");
    default:
        break;
    }
    return {};
}

} // namespace

bool DemoTask::useProfile(TzProfileModel *model, const QModelIndex &index)
{
    const TzProfileItem *profile = model->profileByModelIndex(index);
    const TzProfileGroup *group = model->groupByModelIndex(index.parent());
    // Returns before a field is written, so a failed call leaves the task as it was.
    if (!index.isValid() || !profile || !group)
        return false;
    groupID = group->groupID();
    profileID = profile->profileID();
    // Also clears the 3D bit, so the task falls back on the profile's own 3D settings.
    input = CIInput();
    // A user-defined profile remembers the zoom mode it was saved with.
    input.inZoomMode = model->getprofileextdata(profileID);
    writeOutput(output, *profile);
    return true;
}

bool DemoTask::useSettings(TzProfileModel *model, const QModelIndex &index, const TzProfileItem &settings,
                           int zoomMode, bool with3D)
{
    // Comes first because it resets input and output; the edited values then replace those of the
    // profile. The ids still name the profile the settings started from.
    if (!useProfile(model, index))
        return false;
    writeOutput(output, settings);
    input.inZoomMode = zoomMode;
    if (with3D) {
        input.inputControl |= TaskHas3DSettings;
        input.in3DOutput = settings.output3D;
        input.in3DDepth = settings.depth3D;
        input.in3DSwitchLR = settings.switchLR3D ? 1 : 0;
    }
    return true;
}

void DemoTask::useQueued(const TzProfileModel *model, const TzProfileItem &settings, int zoomMode)
{
    // Queued settings come with a profile id but no group, so the profile is looked up by id alone
    // and placed in the group of all profiles. If it is gone, both ids become -1, while the output
    // is still filled from the settings.
    const TzProfileItem *profile = model->profileByID(settings.profileID());
    const TzProfileGroup *all = model->groupAll();
    profileID = profile ? profile->profileID() : -1;
    groupID = profile && all ? all->groupID() : -1;
    input = CIInput();
    input.inZoomMode = zoomMode;
    // The task carries 3D values only where one of the three differs from the profile. Without a
    // profile there is nothing to compare with, and the bit stays clear.
    if (profile && (settings.output3D != profile->output3D || settings.depth3D != profile->depth3D
                    || settings.switchLR3D != profile->switchLR3D)) {
        input.inputControl |= TaskHas3DSettings;
        input.in3DOutput = settings.output3D;
        input.in3DDepth = settings.depth3D;
        input.in3DSwitchLR = settings.switchLR3D ? 1 : 0;
    }
    writeOutput(output, settings);
}

void DemoTask::apply3DSettings(TzProfileItem *settings) const
{
    // Without the bit, the caller's settings keep the 3D values they came with.
    if ((input.inputControl & TaskHas3DSettings) == 0)
        return;
    settings->output3D = input.in3DOutput;
    settings->depth3D = input.in3DDepth;
    settings->switchLR3D = input.in3DSwitchLR != 0;
}

QModelIndex DemoTask::profileIndex(const TzProfileModel *model) const
{
    // Looked up anew on each call, since ids stay valid when rows move and a stored index would
    // not.
    return model->indexByGroupIDAndProfileID(groupID, profileID);
}

QString DemoTask::summary(const TzProfileItem *profile) const
{
    if (!profile)
        return {};
    QStringList parts;
    // Any other audioFormat leaves the video half out, and the text then has no " / " in it.
    if (profile->audioFormat == 0) {
        QStringList video;
        // The labels come from the profile's lists but the values from the task's output, so
        // edited settings are what is shown.
        video << choiceLabel(profile->videoCodecs, QString::fromLocal8Bit(output.outVideoCodec))
              << QStringLiteral("%1×%2").arg(output.outWidth).arg(output.outHeight)
              << choiceLabel(profile->frameRates, QString::number(output.outFrameRate))
              << choiceLabel(profile->videoBitRates, QString::number(output.outVideoBitRate))
              << zoomModeName(input.inZoomMode);
        // Keeps empty parts, such as an unknown zoom mode, from leaving a stray comma behind.
        video.removeAll(QString());
        parts << video.join(QStringLiteral(", "));
    }
    QStringList audio;
    audio << choiceLabel(profile->audioCodecs, QString::fromLocal8Bit(output.outAudioCodec))
          << choiceLabel(profile->sampleRates, QString::number(output.outSampleRate))
          << choiceLabel(profile->channels, QString::number(output.outChannels))
          << choiceLabel(profile->audioBitRates, QString::number(output.outAudioBitRate));
    audio.removeAll(QString());
    parts << audio.join(QStringLiteral(", "));
    return parts.join(QStringLiteral(" / "));
}
