-- Schema of the profile catalogue. The library only reads these tables; the
-- tzprofile tool creates them ("tzprofile init") and the build fills the
-- sample catalogue from catalogue.sql.

CREATE TABLE profile_group (
    id           INTEGER PRIMARY KEY,
    name         TEXT NOT NULL DEFAULT '',
    description  TEXT NOT NULL DEFAULT '',
    icon         TEXT NOT NULL DEFAULT '',
    os_restraint INTEGER NOT NULL DEFAULT 0,
    flags        INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE profile_group_group (
    parent_id INTEGER NOT NULL,
    child_id  INTEGER NOT NULL,
    sequence  INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE profile_item (
    id                  INTEGER PRIMARY KEY,
    name                TEXT NOT NULL DEFAULT '',
    description         TEXT NOT NULL DEFAULT '',
    icon                TEXT NOT NULL DEFAULT '',
    icon_large          TEXT NOT NULL DEFAULT '',
    format_ext          TEXT NOT NULL DEFAULT '',
    format_name         TEXT NOT NULL DEFAULT '',
    audio_format        INTEGER NOT NULL DEFAULT 0,
    video_codec_name    TEXT NOT NULL DEFAULT '',
    width               INTEGER NOT NULL DEFAULT 0,
    height              INTEGER NOT NULL DEFAULT 0,
    keep_ori_frame_rate INTEGER NOT NULL DEFAULT 0,
    frame_rate          INTEGER NOT NULL DEFAULT 0,
    video_bitrate       INTEGER NOT NULL DEFAULT 0,
    audio_codec_name    TEXT NOT NULL DEFAULT '',
    sample_rate         INTEGER NOT NULL DEFAULT 0,
    channel             INTEGER NOT NULL DEFAULT 0,
    audio_bitrate       INTEGER NOT NULL DEFAULT 0,
    extra_param         TEXT NOT NULL DEFAULT '',
    video_codecs        TEXT NOT NULL DEFAULT '',
    resolutions         TEXT NOT NULL DEFAULT '',
    frame_rates         TEXT NOT NULL DEFAULT '',
    video_bitrates      TEXT NOT NULL DEFAULT '',
    audio_codecs        TEXT NOT NULL DEFAULT '',
    sample_rates        TEXT NOT NULL DEFAULT '',
    channels            TEXT NOT NULL DEFAULT '',
    audio_bitrates      TEXT NOT NULL DEFAULT '',
    os_restraint        INTEGER NOT NULL DEFAULT 0,
    "3d_output"         INTEGER NOT NULL DEFAULT 0,
    "3d_depth"          INTEGER NOT NULL DEFAULT 0,
    "3d_switch_LR"      INTEGER NOT NULL DEFAULT 0,
    flags               INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE profile_group_item (
    group_id INTEGER NOT NULL,
    item_id  INTEGER NOT NULL,
    sequence INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE profile_set_group_inclusive (
    set_id   INTEGER NOT NULL,
    group_id INTEGER NOT NULL,
    visible  INTEGER NOT NULL DEFAULT 1,
    sequence INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE profile_set_item_exclusive (
    set_id   INTEGER NOT NULL,
    group_id INTEGER NOT NULL,
    item_id  INTEGER NOT NULL
);

CREATE TABLE input_set (
    id               INTEGER PRIMARY KEY,
    support_allfiles INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE input_set_filter (
    set_id    INTEGER NOT NULL,
    filter_id TEXT NOT NULL
);

CREATE TABLE input_filter (
    id         INTEGER PRIMARY KEY,
    name       TEXT NOT NULL DEFAULT '',
    extern_fmt TEXT NOT NULL DEFAULT '',
    audio_fmt  INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX profile_group_group_parent ON profile_group_group (parent_id);
CREATE INDEX profile_group_item_group ON profile_group_item (group_id);
CREATE INDEX profile_set_group_inclusive_set ON profile_set_group_inclusive (set_id);
CREATE INDEX profile_set_item_exclusive_set ON profile_set_item_exclusive (set_id, group_id);
CREATE INDEX input_set_filter_set ON input_set_filter (set_id);
