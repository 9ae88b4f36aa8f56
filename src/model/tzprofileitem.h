#pragma once

#include "tzprofilemodelitem.h"

struct CIInput;
struct COOutput;

// One conversion profile: the output settings and, for each setting, the
// comma-separated list of choices offered to the user.
class TZPROFILE_EXPORT TzProfileItem : public TzProfileModelItem
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileItem)

public:
    explicit TzProfileItem(QObject *parent = nullptr);
    // Starts from the initial values, then copies source (see copy()).
    TzProfileItem(const TzProfileItem *source, QObject *parent);
    ~TzProfileItem() override;

    // Copies description, icons, flags and every setting; not the name, the
    // id, the sequence or the model. False for a null source.
    bool copy(const TzProfileItem *source);
    // Takes the settings the media engine currently holds for a task.
    bool adjustByOutput(const CIInput *input, const COOutput *output);

    bool is3DProfile() const;
    bool isCUDASupportVideoCodec(const QString &codecName) const;
    bool isATISupportVideoCodec(const QString &codecName) const;

    int profileID() const;
    void setProfileID(int id);

    ItemType itemType() const override;
    int preferredWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int preferredHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QPixmap showIcon() const override;

private:
    int m_profileID = -1;

public:
    QString iconFile;
    QString iconLargeFile;
    QString formatExt;
    QString formatName;
    int audioFormat = 0;
    int output3D = 0;
    int depth3D = 0;
    bool switchLR3D = false;
    QString videoCodecName;
    int width = 0;
    int height = 0;
    int keepOriFrameRate = 0;
    int frameRate = 0;
    int videoBitRate = 0;
    int displayRatioWidth = 0;
    int displayRatioHeight = 0;
    QString audioCodecName;
    int sampleRate = 0;
    int audioBitRate = 0;
    int channel = 0;
    QString extraParam;
    QString videoCodecs;
    QString resolutions;
    QString frameRates;
    QString videoBitRates;
    QString audioCodecs;
    QString sampleRates;
    QString audioBitRates;
    QString channels;
};
