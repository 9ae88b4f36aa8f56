-- Rows of the small catalogue seeded into the database fuzz targets (on top of
-- data/schema.sql): the special groups, a visible group with a hidden
-- sub-group, a group for another operating system, exclusions, 3D values and
-- three input sets.
BEGIN TRANSACTION;
INSERT INTO profile_group (id, name, description, icon, os_restraint, flags) VALUES (1, 'All Profiles', 'all', 'a.png', 0, 0);
INSERT INTO profile_group (id, name, description, icon, os_restraint, flags) VALUES (2, 'Recent Used', 'recent', 'r.png', 0, 0);
INSERT INTO profile_group (id, name, description, icon, os_restraint, flags) VALUES (3, 'User Defined', 'user', 'u.png', 0, 0);
INSERT INTO profile_group (id, name, description, icon, os_restraint, flags) VALUES (10, 'Video', 'video', 'v.png', 0, 0);
INSERT INTO profile_group (id, name, description, icon, os_restraint, flags) VALUES (11, 'Phones', 'sub', 'p.png', 0, 1);
INSERT INTO profile_group (id, name, description, icon, os_restraint, flags) VALUES (12, 'Other System', 'os', 'o.png', 2, 0);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 1, 1, 0);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 2, 1, 1);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 3, 1, 2);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 10, 1, 3);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 11, 0, 4);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 12, 1, 5);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (10, 11, 0);
INSERT INTO profile_item (id, name, description, icon, icon_large, format_ext, format_name, video_codec_name, width, height, frame_rate, video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, video_codecs, resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, channels, audio_bitrates)
    VALUES (5, ' MP4 Video ', 'H.264 and AAC', 'mp4.png', 'mp4_l.png', 'mp4', 'mp4', 'libx264', 1280, 720, 25, 2000, 'aac', 44100, 2, 128000, 'libx264$H.264,mpeg4$MPEG-4', '1920*1080,1280*720', '0$Keep Original,25$25', '1000$1000 kbps,2000$2000 kbps', 'aac$AAC', '44100$44100 Hz', '1$Mono,2$Stereo', '128000$128 kbps');
INSERT INTO profile_item (id, name, audio_format, audio_codec_name, sample_rate, channel, audio_bitrate) VALUES (6, 'MP3 Audio', 1, 'libmp3lame', 44100, 2, 192000);
INSERT INTO profile_item (id, name, "3d_output", "3d_depth", "3d_switch_LR", flags) VALUES (7, '3D Phone', 10, 20, 1, 1);
INSERT INTO profile_item (id, name, os_restraint) VALUES (8, 'Elsewhere', 4);
INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (10, 5, 1);
INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (10, 6, 2);
INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (11, 7, 0);
INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (11, 6, 1);
INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (12, 8, 0);
INSERT INTO profile_set_item_exclusive (set_id, group_id, item_id) VALUES (1, 10, 6);
INSERT INTO input_set (id, support_allfiles) VALUES (1, 1);
INSERT INTO input_set (id, support_allfiles) VALUES (2, 0);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, '1');
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, '2');
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, '3');
INSERT INTO input_set_filter (set_id, filter_id) VALUES (2, '3');
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (1, 'MPEG-4 Video', '*.mp4;*.M4V', 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (2, 'AVI Video', '*.avi', 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (3, 'MP3 Audio', '*.mp3; *.mp2;', 1);
COMMIT;
