#!/usr/bin/env python3
"""Writes catalogue.sql, the rows of the sample catalogue.

The committed catalogue.sql is what the build reads; run this script again
(python3 data/gen_catalogue.py > data/catalogue.sql) after changing the
tables below, and commit both.
"""

import sys

# ---------------------------------------------------------------- choice lists

# Frame rates are whole frames per second, except that the engine writes 23,
# 29 and 59 as the NTSC rates 24000/1001, 30000/1001 and 60000/1001; every
# label says the rate the engine writes for its value.
FRAME_RATES = "0$Keep Original,23$23.976,24$24,25$25,29$29.97,30$30"
FRAME_RATES_HIGH = FRAME_RATES + ",50$50,59$59.94,60$60"
FRAME_RATES_LOW = "0$Keep Original,10$10,12$12,15$15,20$20,25$25"

SAMPLE_RATES = "22050$22050 Hz,32000$32000 Hz,44100$44100 Hz,48000$48000 Hz"
SAMPLE_RATES_HIFI = "44100$44100 Hz,48000$48000 Hz,88200$88200 Hz,96000$96000 Hz"
SAMPLE_RATES_PHONE = "8000$8000 Hz,16000$16000 Hz,22050$22050 Hz"
SAMPLE_RATES_DVD = "48000$48000 Hz"
SAMPLE_RATES_VCD = "44100$44100 Hz"

CHANNELS_STEREO = "1$Mono,2$Stereo"
CHANNELS_SURROUND = "1$Mono,2$Stereo,6$5.1"
CHANNELS_MONO = "1$Mono"


def kbps(values):
    return ",".join("%d$%d kbps" % (v, v) for v in values)


def audio_kbps(values):
    # Audio bit rates are stored in bits per second.
    return ",".join("%d$%d kbps" % (v * 1000, v) for v in values)


def sizes(pairs):
    return ",".join("%d*%d" % p for p in pairs)


def with_choice(choices, value, form, unit=1):
    """Adds a profile's own current value to its choice list, in order, so
    that every profile offers what it currently uses."""
    entries = [e for e in choices.split(",") if e]
    values = [int(e.split("$")[0]) for e in entries]
    if not entries or value in values or (value == 0 and unit == 1000):
        return choices
    entries.append(form % (value, value // unit))
    entries.sort(key=lambda e: int(e.split("$")[0]))
    return ",".join(entries)


def with_size(choices, width, height):
    entries = [e for e in choices.split(",") if e]
    size = "%d*%d" % (width, height)
    if not entries or size in entries or not width:
        return choices
    return ",".join(entries + [size])


# What the encoders and containers of the engine take, where it is less than
# the common lists offer. add() fits every profile's lists to its current
# encoder and container, so that no entry, chosen alone, asks for a
# combination the engine cannot write.
ENCODER_SAMPLE_RATES = {
    "ac3": (32000, 44100, 48000),
    # MPEG-1 rates: at the half rates of MPEG-2 the encoder takes at most
    # 160 kbps, below what these profiles write.
    "mp2": (32000, 44100, 48000),
    "libopus": (8000, 12000, 16000, 24000, 48000),
    "adpcm_ima_amv": (22050,),
}
CONTAINER_SAMPLE_RATES = {
    "flv": (11025, 22050, 44100),
    "amv": (22050,),
}
ENCODER_CHANNELS = {
    "adpcm_ima_amv": (1,),
    "mp2": (1, 2),
}
# The settings dialog keeps 5.1 for these encoders only; a list none of whose
# encoders it lets have 5.1 does not offer it.
DIALOG_SURROUND_ENCODERS = ("pcm_s16le", "pcm_s16be", "ac3", "flac", "pcm_s24be", "pcm_s24le", "alac")


def fit_audio(row):
    def takes(entry, allowed):
        return allowed is None or int(entry.split("$")[0]) in allowed

    def keep(choices, *allowed):
        return ",".join(e for e in choices.split(",") if all(takes(e, a) for a in allowed))

    encoder, container = row["audio_codec_name"], row["format_name"]
    row["sample_rates"] = keep(row["sample_rates"], ENCODER_SAMPLE_RATES.get(encoder),
                               CONTAINER_SAMPLE_RATES.get(container))
    encoders = [e.split("$")[0] for e in row["audio_codecs"].split(",")]
    surround = None if any(e in DIALOG_SURROUND_ENCODERS for e in encoders) else (1, 2)
    row["channels"] = keep(row["channels"], ENCODER_CHANNELS.get(encoder), surround)
    for value, choices in ((row["sample_rate"], row["sample_rates"]), (row["channel"], row["channels"])):
        assert value in [int(e.split("$")[0]) for e in choices.split(",")], row["name"]


AUDIO_BITRATES = audio_kbps([64, 96, 128, 160, 192, 256, 320])
AUDIO_BITRATES_AAC = audio_kbps([64, 96, 128, 160, 192, 256])
AUDIO_BITRATES_AC3 = audio_kbps([192, 224, 256, 384, 448, 640])
AUDIO_BITRATES_LOW = audio_kbps([8, 12, 16, 24, 32, 48])
AUDIO_BITRATES_VCD = audio_kbps([224])
AUDIO_BITRATES_LOSSLESS = "0$Lossless"

VIDEO_BITRATES_SD = kbps([500, 768, 1000, 1200, 1500, 2000])
VIDEO_BITRATES_HD = kbps([1000, 1500, 2000, 3000, 4000, 5000, 6000, 8000])
VIDEO_BITRATES_FULLHD = kbps([2000, 3000, 4000, 6000, 8000, 10000, 12000, 16000])
VIDEO_BITRATES_UHD = kbps([12000, 16000, 20000, 25000, 35000, 45000, 60000])
VIDEO_BITRATES_LOW = kbps([64, 128, 192, 256, 384])
# Motion JPEG codes every picture on its own: at 720p, rates below some
# 4000 kbps leave too few bits for a busy picture at its coarsest quantiser.
VIDEO_BITRATES_MJPEG_HD = kbps([6000, 8000, 10000, 12000, 16000, 20000, 25000])
# 9000 kbps at most: with AC-3 at 448 kbps and the packs, a DVD's 10.08 Mbit/s.
VIDEO_BITRATES_DVD = kbps([4000, 5000, 6000, 8000, 9000])
VIDEO_BITRATES_VCD = kbps([1150])

RES_UHD = sizes([(3840, 2160), (2560, 1440), (1920, 1080), (1280, 720)])
RES_FULLHD = sizes([(1920, 1080), (1280, 720), (960, 540), (854, 480), (640, 360)])
RES_HD = sizes([(1280, 720), (960, 540), (854, 480), (640, 360)])
RES_SD = sizes([(854, 480), (720, 480), (640, 480), (640, 360), (480, 320), (320, 240)])
RES_TABLET = sizes([(2048, 1536), (1920, 1080), (1280, 720), (1024, 768)])
RES_PHONE_OLD = sizes([(176, 144), (320, 240), (352, 288)])
# H.263 knows only its five picture formats; these are the two for phones.
RES_H263 = sizes([(176, 144), (352, 288)])
RES_PLAYER = sizes([(320, 240), (480, 272), (640, 480)])
RES_DVD_NTSC = sizes([(720, 480), (704, 480), (352, 480)])
RES_DVD_PAL = sizes([(720, 576), (704, 576), (352, 576)])
RES_VCD_NTSC = sizes([(352, 240)])
RES_VCD_PAL = sizes([(352, 288)])
RES_SVCD_NTSC = sizes([(480, 480)])
RES_SVCD_PAL = sizes([(480, 576)])

H264 = "libx264$H.264,mpeg4$MPEG-4"
HEVC = "libx265$H.265/HEVC,libx264$H.264"
VP9 = "libvpx-vp9$VP9,libvpx$VP8"
MPEG4 = "mpeg4$MPEG-4,libxvid$Xvid,libx264$H.264"
WMV = "wmv2$WMV 8,wmv1$WMV 7"
MPEG2 = "mpeg2video$MPEG-2"
MPEG1 = "mpeg1video$MPEG-1"
H263 = "h263$H.263,mpeg4$MPEG-4"
FLV = "flv$Flash Video,libx264$H.264"
MJPEG = "mjpeg$Motion JPEG,libx264$H.264"

AAC = "aac$AAC,libmp3lame$MP3"
AAC_AC3 = "aac$AAC,ac3$AC-3"
MP3 = "libmp3lame$MP3"
VORBIS = "libvorbis$Vorbis,libopus$Opus"
WMA = "wmav2$WMA 2,wmav1$WMA 1"
AC3 = "ac3$AC-3,mp2$MPEG Audio Layer 2"
MP2 = "mp2$MPEG Audio Layer 2"

# ---------------------------------------------------------------- groups
# (id, name, description, icon, os_restraint, flags)

GROUPS = [
    (1, "All Profiles", "Every profile of the catalogue", "group_all.png", 0, 0),
    (2, "Recent Used", "The profiles you picked last", "group_recent.png", 0, 0),
    (3, "User Defined", "Profiles you saved with your own settings", "group_user.png", 0, 0),
    (10, "General Video", "Common video formats for computers and media players", "group_video.png", 0, 0),
    (11, "HD Video", "High-definition video up to 1080p", "group_hd.png", 0, 0),
    (12, "Web Video", "Video for sharing sites, blogs and web pages", "group_web.png", 0, 0),
    (13, "Audio", "Audio-only formats: extract the sound track", "group_audio.png", 0, 0),
    (131, "Compressed Audio", "Small audio files for players and phones", "group_audio_lossy.png", 0, 0),
    (132, "Lossless Audio", "Audio without quality loss for archiving", "group_audio_lossless.png", 0, 0),
    (14, "3D Video", "Stereoscopic video for 3D TVs, glasses and headsets", "group_3d.png", 0, 1),
    (20, "Apple iPhone & iPad", "Profiles for iPhone, iPad and Apple TV", "group_apple.png", 0, 0),
    (21, "iPhone 15 Series", "iPhone 15, 15 Plus, 15 Pro and 15 Pro Max", "group_iphone.png", 0, 0),
    (22, "iPhone 14 Series", "iPhone 14, 14 Plus, 14 Pro and 14 Pro Max", "group_iphone.png", 0, 0),
    (23, "iPhone SE", "iPhone SE (2nd and 3rd generation)", "group_iphone.png", 0, 0),
    (24, "iPad Pro", "iPad Pro 11-inch and 12.9-inch", "group_ipad.png", 0, 0),
    (25, "iPad Air", "iPad Air (4th and 5th generation)", "group_ipad.png", 0, 0),
    (26, "Apple TV", "Apple TV HD and Apple TV 4K", "group_settopbox.png", 0, 0),
    (30, "Samsung Galaxy", "Profiles for Samsung Galaxy phones and tablets", "group_samsung.png", 0, 0),
    (31, "Galaxy S24", "Galaxy S24, S24+ and S24 Ultra", "group_android.png", 0, 0),
    (32, "Galaxy S23", "Galaxy S23, S23+ and S23 Ultra", "group_android.png", 0, 0),
    (33, "Galaxy A54", "Galaxy A54 5G", "group_android.png", 0, 0),
    (34, "Galaxy Tab S9", "Galaxy Tab S9, S9+ and S9 Ultra", "group_tablet.png", 0, 0),
    (40, "Android Phones", "Profiles for other Android phones", "group_android.png", 0, 0),
    (41, "Google Pixel 8", "Pixel 8 and Pixel 8 Pro", "group_android.png", 0, 0),
    (42, "OnePlus 12", "OnePlus 12 and 12R", "group_android.png", 0, 0),
    (43, "Xiaomi 14", "Xiaomi 14 and 14 Ultra", "group_android.png", 0, 0),
    (44, "Motorola Edge", "Motorola Edge 40 and Edge 50", "group_android.png", 0, 0),
    (50, "Game Consoles", "Video for game consoles and handhelds", "group_console.png", 0, 0),
    (51, "PlayStation 5", "PlayStation 5 media player", "group_console.png", 0, 0),
    (52, "PlayStation 4", "PlayStation 4 media player", "group_console.png", 0, 0),
    (53, "Xbox Series X|S", "Xbox Series X and Series S media player", "group_console.png", 0, 0),
    (54, "Nintendo Switch", "Nintendo Switch album and media apps", "group_console.png", 0, 0),
    (60, "TV Sets", "Smart TVs playing from USB or the home network", "group_tv.png", 0, 0),
    (61, "LG OLED TV", "LG OLED and NanoCell TVs", "group_tv.png", 0, 0),
    (62, "Sony Bravia TV", "Sony Bravia TVs", "group_tv.png", 0, 0),
    (63, "Samsung Smart TV", "Samsung QLED and Crystal UHD TVs", "group_tv.png", 0, 0),
    (65, "4K Ultra HD", "Ultra HD video at 3840\u00d72160", "group_4k.png", 0, 0),
    (66, "Tablets", "Profiles for tablets of every brand", "group_tablet.png", 0, 0),
    (70, "Legacy Devices", "Older phones and portable players", "group_legacy.png", 0, 0),
    (71, "Feature Phones (3GP)", "3GP video for older mobile phones", "group_legacy.png", 0, 0),
    (72, "Portable Media Players", "MP4 and AVI players with small screens", "group_player.png", 0, 0),
    (80, "DVD & Video CD", "MPEG video for disc authoring", "group_disc.png", 0, 0),
    # Only shipped for the second operating system of the product: the loader
    # skips it (and its links) on ours.
    (90, "Mac Editing", "Intermediate formats for editing on the Mac", "group_editing.png", 2, 0),
]

# ---------------------------------------------------------------- profiles

PROFILES = []   # dicts, in id order
LINKS = []      # (group_id, item_id, sequence)


def add(group, seq, **p):
    """Adds one profile and links it to group at seq; returns its id."""
    pid = len(PROFILES) + 1
    row = dict(
        id=pid, description="", icon="fmt_mp4.png", icon_large="fmt_mp4_large.png",
        format_ext="mp4", format_name="mp4", audio_format=0,
        video_codec_name="libx264", width=0, height=0, keep_ori_frame_rate=0, frame_rate=0,
        video_bitrate=0, audio_codec_name="aac", sample_rate=44100, channel=2,
        audio_bitrate=128000, extra_param="",
        video_codecs=H264, resolutions="", frame_rates=FRAME_RATES, video_bitrates=VIDEO_BITRATES_HD,
        audio_codecs=AAC, sample_rates=SAMPLE_RATES, channels=CHANNELS_STEREO,
        audio_bitrates=AUDIO_BITRATES_AAC, os_restraint=0,
        out3d=0, depth3d=0, switch3d=0, flags=0)
    row.update(p)
    if not row["audio_format"]:
        row["video_bitrates"] = with_choice(row["video_bitrates"], row["video_bitrate"], "%d$%d kbps")
        row["resolutions"] = with_size(row["resolutions"], row["width"], row["height"])
    row["audio_bitrates"] = with_choice(row["audio_bitrates"], row["audio_bitrate"], "%d$%d kbps", 1000)
    fit_audio(row)
    PROFILES.append(row)
    if group is not None:
        LINKS.append((group, pid, seq))
    return pid


def retire():
    """Leaves the next id unused: a profile that was dropped keeps its id out of
    use, so the ids after it, which users' files hold, stay what they were."""
    PROFILES.append(None)


def link(group, pid, seq):
    LINKS.append((group, pid, seq))


def mp4_h264(group, seq, name, desc, w, h, vbr, icon, **extra):
    res = RES_FULLHD if h >= 1080 else RES_HD if h >= 720 else RES_SD
    vbrs = VIDEO_BITRATES_FULLHD if h >= 1080 else VIDEO_BITRATES_HD if h >= 720 else VIDEO_BITRATES_SD
    p = dict(name=name, description=desc, icon=icon + ".png", icon_large=icon + "_large.png",
             width=w, height=h, frame_rate=30, video_bitrate=vbr, resolutions=res, video_bitrates=vbrs,
             extra_param="profile=high:level=4.1" if h >= 1080 else "profile=main:level=3.1")
    p.update(extra)
    return add(group, seq, **p)


def mp4_hevc(group, seq, name, desc, w, h, vbr, icon, **extra):
    res = RES_UHD if h > 1080 else RES_FULLHD
    vbrs = VIDEO_BITRATES_UHD if h > 1080 else VIDEO_BITRATES_FULLHD
    p = dict(name=name, description=desc, icon=icon + ".png", icon_large=icon + "_large.png",
             video_codec_name="libx265", video_codecs=HEVC, width=w, height=h, frame_rate=30,
             video_bitrate=vbr, resolutions=res, video_bitrates=vbrs, frame_rates=FRAME_RATES_HIGH,
             extra_param="profile=main:tag=hvc1")
    p.update(extra)
    return add(group, seq, **p)


# General video: the formats every converter offers, at the input's frame rate.
general = [
    ("MP4 Video (H.264)", "H.264 video with AAC audio in MP4, plays almost everywhere", "mp4", "mp4", "libx264", H264,
     "aac", AAC, 1280, 720, 2000, "fmt_mp4"),
    ("MP4 Video (MPEG-4)", "MPEG-4 Visual video with AAC audio, for older players", "mp4", "mp4", "mpeg4", MPEG4,
     "aac", AAC, 640, 480, 1200, "fmt_mp4"),
    ("HEVC Video (H.265)", "H.265 video with AAC audio: half the size of H.264 at the same quality", "mp4", "mp4",
     "libx265", HEVC, "aac", AAC, 1920, 1080, 4000, "fmt_hevc"),
    ("MKV Video (H.264)", "H.264 video with AAC audio in the Matroska container", "mkv", "matroska", "libx264", H264,
     "aac", AAC_AC3, 1280, 720, 2000, "fmt_mkv"),
    ("MKV Video (HEVC)", "H.265 video with AC-3 audio in the Matroska container", "mkv", "matroska", "libx265", HEVC,
     "ac3", AAC_AC3, 1920, 1080, 4000, "fmt_mkv"),
    ("AVI Video (Xvid)", "Xvid video with MP3 audio in AVI, for DVD players with USB", "avi", "avi", "libxvid", MPEG4,
     "libmp3lame", MP3, 720, 480, 1500, "fmt_avi"),
    ("AVI Video (MPEG-4)", "MPEG-4 video with MP3 audio in AVI", "avi", "avi", "mpeg4", MPEG4,
     "libmp3lame", MP3, 640, 480, 1200, "fmt_avi"),
    ("WMV Video", "Windows Media Video 8 with WMA audio", "wmv", "asf", "wmv2", WMV, "wmav2", WMA, 640, 480, 1000,
     "fmt_wmv"),
    ("MOV Video (H.264)", "H.264 video with AAC audio in a QuickTime movie", "mov", "mov", "libx264", H264,
     "aac", AAC, 1280, 720, 2000, "fmt_mov"),
    ("MOV Video (Motion JPEG)", "Motion JPEG video with PCM audio for editing", "mov", "mov", "mjpeg", MJPEG,
     "pcm_s16le", "pcm_s16le$PCM 16-bit,aac$AAC", 1280, 720, 12000, "fmt_mov"),
    ("MPEG-2 Video", "MPEG-2 program stream with MPEG audio", "mpg", "mpeg", "mpeg2video", MPEG2,
     "mp2", MP2, 720, 480, 4000, "fmt_mpeg"),
    ("MPEG-1 Video", "MPEG-1 video for very old players", "mpg", "mpeg", "mpeg1video", MPEG1,
     "mp2", MP2, 352, 240, 1150, "fmt_mpeg"),
    ("FLV Video", "Flash video with MP3 audio", "flv", "flv", "flv", FLV, "libmp3lame", MP3, 640, 360, 800, "fmt_flv"),
    ("WebM Video (VP9)", "VP9 video with Opus audio in WebM", "webm", "webm", "libvpx-vp9", VP9, "libopus", VORBIS,
     1280, 720, 1800, "fmt_webm"),
    ("OGV Video (Theora)", "Theora video with Vorbis audio in Ogg", "ogv", "ogg", "libtheora",
     "libtheora$Theora", "libvorbis", "libvorbis$Vorbis", 640, 480, 1200, "fmt_ogg"),
    ("TS Video (H.264)", "H.264 video with AAC audio in an MPEG transport stream", "ts", "mpegts", "libx264", H264,
     "aac", AAC_AC3, 1920, 1080, 6000, "fmt_ts"),
    ("M4V Video", "H.264 video with AAC audio in M4V", "m4v", "ipod", "libx264", H264, "aac", "aac$AAC", 1280, 720, 2000,
     "fmt_mp4"),
    ("3GP Video", "H.263 video with AAC audio for mobile phones", "3gp", "3gp", "h263", H263,
     "aac", "aac$AAC", 176, 144, 128, "fmt_3gp"),
]
general_ids = {}
for seq, (name, desc, ext, fmt, vc, vcs, ac, acs, w, h, vbr, icon) in enumerate(general):
    res = RES_FULLHD if h >= 1080 else RES_HD if h >= 720 else RES_SD
    if h < 240:
        res = RES_H263 if vc == "h263" else RES_PHONE_OLD
    vbrs = VIDEO_BITRATES_FULLHD if h >= 1080 else VIDEO_BITRATES_HD if h >= 720 else VIDEO_BITRATES_SD
    if h < 240:
        vbrs = VIDEO_BITRATES_LOW
    if vc == "mjpeg":
        vbrs = VIDEO_BITRATES_MJPEG_HD
    phone = ext == "3gp"
    abrs = AUDIO_BITRATES_AC3 if ac == "ac3" else AUDIO_BITRATES_LOW if phone else AUDIO_BITRATES
    abr = 384000 if ac == "ac3" else 24000 if phone else 1411000 if ac.startswith("pcm") else 128000
    sr = 16000 if phone else 48000 if ac in ("ac3", "mp2", "libopus") else 44100
    srs = SAMPLE_RATES_PHONE if phone else SAMPLE_RATES
    ch = 1 if phone else 6 if ac == "ac3" else 2
    chs = CHANNELS_MONO if phone else CHANNELS_SURROUND if "ac3" in acs else CHANNELS_STEREO
    if ac.startswith("pcm"):
        abrs = "1411000$1411 kbps"
    general_ids[name] = add(
        10, seq, name=name, description=desc, icon=icon + ".png", icon_large=icon + "_large.png",
        format_ext=ext, format_name=fmt, video_codec_name=vc, video_codecs=vcs, audio_codec_name=ac,
        audio_codecs=acs, width=w, height=h, keep_ori_frame_rate=1, frame_rate=0, video_bitrate=vbr,
        resolutions=res, video_bitrates=vbrs, sample_rate=sr, sample_rates=srs, channel=ch, channels=chs,
        audio_bitrate=abr, audio_bitrates=abrs)

# HD video: 720p and 1080p in the common containers.
hd = [
    ("HD MP4 Video (1080p)", "mp4", "mp4", "libx264", H264, 1920, 1080, 8000, "fmt_hd"),
    ("HD MP4 Video (720p)", "mp4", "mp4", "libx264", H264, 1280, 720, 4000, "fmt_hd"),
    ("HD MKV Video (1080p)", "mkv", "matroska", "libx264", H264, 1920, 1080, 8000, "fmt_mkv"),
    ("HD MKV Video (720p)", "mkv", "matroska", "libx264", H264, 1280, 720, 4000, "fmt_mkv"),
    ("HD HEVC Video (1080p)", "mp4", "mp4", "libx265", HEVC, 1920, 1080, 5000, "fmt_hevc"),
    ("HD AVI Video (720p)", "avi", "avi", "mpeg4", MPEG4, 1280, 720, 5000, "fmt_avi"),
    ("HD WMV Video (720p)", "wmv", "asf", "wmv2", WMV, 1280, 720, 5000, "fmt_wmv"),
    ("HD MOV Video (1080p)", "mov", "mov", "libx264", H264, 1920, 1080, 10000, "fmt_mov"),
    ("HD TS Video (1080p)", "ts", "mpegts", "libx264", H264, 1920, 1080, 12000, "fmt_ts"),
    ("HD MPEG-2 Video (1080p)", "mpg", "mpeg", "mpeg2video", MPEG2, 1920, 1080, 16000, "fmt_mpeg"),
    ("HD WebM Video (1080p)", "webm", "webm", "libvpx-vp9", VP9, 1920, 1080, 4000, "fmt_webm"),
]
for seq, (name, ext, fmt, vc, vcs, w, h, vbr, icon) in enumerate(hd):
    ac, acs, abrs, abr, chs = ("aac", AAC_AC3, AUDIO_BITRATES_AAC, 192000, CHANNELS_SURROUND)
    if fmt == "asf":
        ac, acs, abrs, abr, chs = ("wmav2", WMA, AUDIO_BITRATES, 192000, CHANNELS_STEREO)
    elif fmt == "webm":
        ac, acs, abrs, abr, chs = ("libopus", VORBIS, AUDIO_BITRATES, 160000, CHANNELS_SURROUND)
    elif fmt == "mpeg":
        ac, acs, abrs, abr, chs = ("ac3", AC3, AUDIO_BITRATES_AC3, 384000, CHANNELS_SURROUND)
    add(11, seq, name=name, description="%s video at %dx%d with %s audio" % (vcs.split("$")[1].split(",")[0], w, h,
                                                                          acs.split("$")[1].split(",")[0]),
        icon=icon + ".png", icon_large=icon + "_large.png", format_ext=ext, format_name=fmt, video_codec_name=vc,
        video_codecs=vcs, width=w, height=h, frame_rate=30, video_bitrate=vbr,
        resolutions=RES_FULLHD if h >= 1080 else RES_HD, frame_rates=FRAME_RATES_HIGH,
        video_bitrates=VIDEO_BITRATES_FULLHD if h >= 1080 else VIDEO_BITRATES_HD,
        audio_codec_name=ac, audio_codecs=acs, sample_rate=48000, sample_rates=SAMPLE_RATES, channel=2,
        channels=chs, audio_bitrate=abr, audio_bitrates=abrs)

# Web video.
web = [
    ("Video Sharing HD (1080p)", "Upload-ready H.264 at 1080p with fast start", 1920, 1080, 8000),
    ("Video Sharing HD (720p)", "Upload-ready H.264 at 720p with fast start", 1280, 720, 5000),
    ("Video Sharing SD (480p)", "Upload-ready H.264 at 480p with fast start", 854, 480, 2500),
    ("Social Media Square (1080x1080)", "Square video for social feeds", 1080, 1080, 6000),
    ("Social Media Vertical (1080x1920)", "Vertical video for stories and shorts", 1080, 1920, 8000),
    ("Web Page Video (360p)", "Small H.264 for embedding in web pages", 640, 360, 800),
]
for seq, (name, desc, w, h, vbr) in enumerate(web):
    add(12, seq, name=name, description=desc, icon="fmt_web.png", icon_large="fmt_web_large.png",
        width=w, height=h, frame_rate=30, video_bitrate=vbr,
        resolutions=sizes([(w, h), (1280, 720), (854, 480), (640, 360)]) if w != 1080 else sizes([(w, h), (720, 720 if h == 1080 else 1280)]),
        video_bitrates=VIDEO_BITRATES_FULLHD if max(w, h) >= 1080 else VIDEO_BITRATES_HD,
        extra_param="movflags=faststart", audio_bitrate=128000)
add(12, len(web), name="WebM for Web Pages (VP9)", description="VP9 with Opus, plays in every current browser",
    icon="fmt_webm.png", icon_large="fmt_webm_large.png", format_ext="webm", format_name="webm",
    video_codec_name="libvpx-vp9", video_codecs=VP9, width=1280, height=720, frame_rate=30, video_bitrate=1800,
    resolutions=RES_HD, audio_codec_name="libopus", audio_codecs=VORBIS, sample_rate=48000,
    audio_bitrates=AUDIO_BITRATES, audio_bitrate=128000)
add(12, len(web) + 1, name="Animated Web Video (FLV)", description="Flash video for legacy web players",
    icon="fmt_flv.png", icon_large="fmt_flv_large.png", format_ext="flv", format_name="flv",
    video_codec_name="flv", video_codecs=FLV, width=640, height=360, frame_rate=25, video_bitrate=800,
    resolutions=RES_SD, video_bitrates=VIDEO_BITRATES_SD, audio_codec_name="libmp3lame", audio_codecs=MP3,
    audio_bitrates=AUDIO_BITRATES, audio_bitrate=96000, sample_rate=22050)

# Audio: sub-groups 131 (compressed) and 132 (lossless) under 13.
lossy = [
    ("MP3 Audio", "MPEG-1 Audio Layer 3, the most compatible audio format", "mp3", "mp3", "libmp3lame", MP3,
     AUDIO_BITRATES, 192000, "fmt_mp3"),
    ("AAC Audio", "Advanced Audio Coding in an ADTS stream", "aac", "adts", "aac", "aac$AAC", AUDIO_BITRATES_AAC,
     160000, "fmt_aac"),
    ("M4A Audio", "AAC audio in an MPEG-4 audio file", "m4a", "ipod", "aac", "aac$AAC", AUDIO_BITRATES_AAC, 192000,
     "fmt_aac"),
    ("OGG Vorbis Audio", "Vorbis audio in an Ogg file", "ogg", "ogg", "libvorbis", "libvorbis$Vorbis", AUDIO_BITRATES,
     160000, "fmt_ogg"),
    ("Opus Audio", "Opus audio for speech and music at low bit rates", "opus", "opus", "libopus", "libopus$Opus",
     audio_kbps([32, 48, 64, 96, 128, 160]), 96000, "fmt_ogg"),
    ("WMA Audio", "Windows Media Audio 2", "wma", "asf", "wmav2", WMA, AUDIO_BITRATES, 128000, "fmt_wma"),
    ("AC3 Audio", "Dolby-compatible AC-3 surround audio", "ac3", "ac3", "ac3", "ac3$AC-3", AUDIO_BITRATES_AC3, 448000,
     "fmt_ac3"),
    ("MP2 Audio", "MPEG-1 Audio Layer 2 for broadcast", "mp2", "mp2", "mp2", MP2, AUDIO_BITRATES, 256000, "fmt_mp3"),
    # AMR speech audio: dropped, the engine has no AMR encoder.
    None,
    ("iPhone Ringtone (M4R)", "AAC ringtone of up to 40 seconds", "m4r", "ipod", "aac", "aac$AAC", AUDIO_BITRATES_AAC,
     128000, "fmt_aac"),
]
for seq, entry in enumerate(lossy):
    if entry is None:
        retire()
        continue
    name, desc, ext, fmt, ac, acs, abrs, abr, icon = entry
    surround = ac == "ac3"
    add(131, seq, name=name, description=desc, icon=icon + ".png", icon_large=icon + "_large.png",
        format_ext=ext, format_name=fmt, audio_format=1, video_codec_name="", width=0, height=0, frame_rate=0,
        video_bitrate=0, video_codecs="", resolutions="", frame_rates="", video_bitrates="",
        audio_codec_name=ac, audio_codecs=acs, audio_bitrates=abrs, audio_bitrate=abr,
        sample_rate=48000 if surround or ac == "libopus" else 44100, sample_rates=SAMPLE_RATES,
        channel=6 if surround else 2, channels=CHANNELS_SURROUND if surround else CHANNELS_STEREO)
lossless = [
    ("FLAC Audio", "Free lossless audio codec", "flac", "flac", "flac", "flac$FLAC", "fmt_flac"),
    ("WAV Audio", "Uncompressed PCM audio in a wave file", "wav", "wav", "pcm_s16le",
     "pcm_s16le$PCM 16-bit,pcm_s24le$PCM 24-bit", "fmt_wav"),
    ("AIFF Audio", "Uncompressed PCM audio in an AIFF file", "aiff", "aiff", "pcm_s16be",
     "pcm_s16be$PCM 16-bit,pcm_s24be$PCM 24-bit", "fmt_wav"),
    ("ALAC Audio (M4A)", "Apple lossless audio in M4A", "m4a", "ipod", "alac", "alac$ALAC", "fmt_aac"),
    ("WavPack Audio", "Hybrid lossless audio compression", "wv", "wv", "wavpack", "wavpack$WavPack", "fmt_flac"),
]
for seq, (name, desc, ext, fmt, ac, acs, icon) in enumerate(lossless):
    add(132, seq, name=name, description=desc, icon=icon + ".png", icon_large=icon + "_large.png",
        format_ext=ext, format_name=fmt, audio_format=1, video_codec_name="", video_codecs="", resolutions="",
        frame_rates="", video_bitrates="", audio_codec_name=ac, audio_codecs=acs,
        audio_bitrates=AUDIO_BITRATES_LOSSLESS, audio_bitrate=0, sample_rate=44100, sample_rates=SAMPLE_RATES_HIFI,
        channels=CHANNELS_SURROUND)

# 3D video: group 14 carries the 3D flag, and so does each of its profiles.
stereo = [
    ("3D MP4 Side by Side (1080p)", "Half-width side-by-side for 3D TVs", 1920, 1080, 2, 20, 0),
    ("3D MP4 Side by Side Full (1080p)", "Full side-by-side for 3D projectors and headsets", 3840, 1080, 1, 20, 0),
    ("3D MP4 Top and Bottom (1080p)", "Half-height top-and-bottom for 3D TVs", 1920, 1080, 4, 20, 0),
    ("3D MP4 Top and Bottom Full (720p)", "Full top-and-bottom for 3D players", 1280, 1440, 3, 15, 0),
    ("3D MP4 Red/Cyan Anaglyph (1080p)", "Red/cyan glasses, Dubois colours", 1920, 1080, 13, 25, 0),
    ("3D MP4 Red/Cyan Anaglyph (720p)", "Red/cyan glasses, half colour", 1280, 720, 11, 25, 0),
    ("3D MKV Green/Magenta Anaglyph", "Green/magenta glasses, full colour", 1920, 1080, 16, 20, 1),
    ("3D MKV Amber/Blue Anaglyph", "Amber/blue glasses, half colour", 1920, 1080, 18, 20, 0),
    ("3D AVI Side by Side (720p)", "Half-width side-by-side in AVI", 1280, 720, 2, 30, 1),
    ("3D WMV Red/Cyan Anaglyph", "Red/cyan glasses, monochrome", 1280, 720, 10, 20, 0),
]
stereo_ids = []
for seq, (name, desc, w, h, out3d, depth, swap) in enumerate(stereo):
    ext = name.split()[1].lower()
    fmt = {"mp4": "mp4", "mkv": "matroska", "avi": "avi", "wmv": "asf"}[ext]
    vc, vcs = {"avi": ("mpeg4", MPEG4), "wmv": ("wmv2", WMV)}.get(ext, ("libx264", H264))
    ac, acs = {"wmv": ("wmav2", WMA), "avi": ("libmp3lame", MP3)}.get(ext, ("aac", AAC))
    stereo_ids.append(add(
        14, seq, name=name, description=desc, icon="fmt_3d.png", icon_large="fmt_3d_large.png",
        format_ext=ext, format_name=fmt, video_codec_name=vc, video_codecs=vcs, audio_codec_name=ac,
        audio_codecs=acs, width=w, height=h, frame_rate=24, frame_rates=FRAME_RATES,
        video_bitrate=8000 if h >= 1080 else 5000, resolutions=sizes([(w, h), (1920, 1080), (1280, 720)]),
        video_bitrates=VIDEO_BITRATES_FULLHD if h >= 1080 else VIDEO_BITRATES_HD, audio_bitrates=AUDIO_BITRATES,
        audio_bitrate=192000, sample_rate=48000, out3d=out3d, depth3d=depth, switch3d=swap, flags=1))

# Device families: every model gets its own sub-group of profiles.
def phone_profiles(group, model, icon, uhd, tablet=False, hevc=True):
    out = []
    seq = 0
    if uhd:
        out.append(mp4_hevc(group, seq, "%s HEVC 4K Video" % model,
                            "H.265 video at 3840x2160 for %s" % model, 3840, 2160, 20000, icon)); seq += 1
    out.append(mp4_h264(group, seq, "%s HD Video (1080p)" % model,
                        "H.264 video at 1920x1080 for %s" % model, 1920, 1080, 6000, icon)); seq += 1
    if hevc and not uhd:
        out.append(mp4_hevc(group, seq, "%s HEVC Video (1080p)" % model,
                            "H.265 video at 1920x1080, half the size of H.264", 1920, 1080, 3500, icon)); seq += 1
    out.append(mp4_h264(group, seq, "%s HD Video (720p)" % model,
                        "H.264 video at 1280x720 for %s, smaller files" % model, 1280, 720, 3000, icon)); seq += 1
    if tablet:
        out.append(mp4_h264(group, seq, "%s Retina Video (2048x1536)" % model,
                            "H.264 video filling the 4:3 tablet screen", 2048, 1536, 10000, icon,
                            resolutions=RES_TABLET, video_bitrates=VIDEO_BITRATES_UHD,
                            extra_param="profile=high:level=5.1")); seq += 1
    else:
        out.append(mp4_h264(group, seq, "%s Video (480p)" % model,
                            "H.264 video at 854x480, to save space on %s" % model, 854, 480, 1500, icon)); seq += 1
    return out


devices = {}
devices[21] = phone_profiles(21, "iPhone 15 Pro", "dev_iphone", True)
devices[22] = phone_profiles(22, "iPhone 14", "dev_iphone", True)
devices[23] = phone_profiles(23, "iPhone SE", "dev_iphone", False)
devices[24] = phone_profiles(24, "iPad Pro", "dev_ipad", True, tablet=True)
devices[25] = phone_profiles(25, "iPad Air", "dev_ipad", False, tablet=True)
devices[26] = [
    mp4_hevc(26, 0, "Apple TV 4K HEVC Video", "H.265 video at 3840x2160 for Apple TV 4K", 3840, 2160, 25000,
             "dev_settopbox"),
    mp4_h264(26, 1, "Apple TV HD Video (1080p)", "H.264 video with 5.1 sound for Apple TV HD", 1920, 1080, 8000,
             "dev_settopbox", audio_codecs=AAC_AC3, audio_codec_name="ac3", audio_bitrate=384000, channel=6,
             channels=CHANNELS_SURROUND, audio_bitrates=AUDIO_BITRATES_AC3, sample_rate=48000),
    mp4_h264(26, 2, "Apple TV Video (720p)", "H.264 video at 1280x720 for older Apple TV", 1280, 720, 4000,
             "dev_settopbox"),
]
devices[31] = phone_profiles(31, "Galaxy S24", "dev_android", True)
devices[32] = phone_profiles(32, "Galaxy S23", "dev_android", True)
devices[33] = phone_profiles(33, "Galaxy A54", "dev_android", False)
devices[34] = phone_profiles(34, "Galaxy Tab S9", "dev_tablet", True, tablet=True)
devices[41] = phone_profiles(41, "Pixel 8", "dev_android", True)
devices[42] = phone_profiles(42, "OnePlus 12", "dev_android", True)
devices[43] = phone_profiles(43, "Xiaomi 14", "dev_android", False)
devices[44] = phone_profiles(44, "Motorola Edge", "dev_android", False, hevc=False)


def console_profiles(group, model, uhd, mkv=True):
    out = []
    seq = 0
    if uhd:
        out.append(mp4_hevc(group, seq, "%s 4K Video (HEVC)" % model, "H.265 video at 3840x2160 for %s" % model,
                            3840, 2160, 25000, "dev_console")); seq += 1
    out.append(mp4_h264(group, seq, "%s HD Video (1080p)" % model, "H.264 video with AAC audio for %s" % model,
                        1920, 1080, 8000, "dev_console")); seq += 1
    if mkv:
        out.append(mp4_h264(group, seq, "%s MKV Video (1080p)" % model, "H.264 with AC-3 sound in MKV for %s" % model,
                            1920, 1080, 8000, "dev_console", format_ext="mkv", format_name="matroska",
                            audio_codec_name="ac3", audio_codecs=AAC_AC3, audio_bitrate=448000,
                            audio_bitrates=AUDIO_BITRATES_AC3, channel=6, channels=CHANNELS_SURROUND,
                            sample_rate=48000)); seq += 1
    out.append(mp4_h264(group, seq, "%s Video (720p)" % model, "H.264 video at 1280x720 for %s" % model,
                        1280, 720, 4000, "dev_console")); seq += 1
    return out


devices[51] = console_profiles(51, "PlayStation 5", True)
devices[52] = console_profiles(52, "PlayStation 4", False)
devices[53] = console_profiles(53, "Xbox Series X", True)
devices[54] = console_profiles(54, "Nintendo Switch", False, mkv=False)


def tv_profiles(group, brand):
    out = []
    out.append(mp4_hevc(group, 0, "%s 4K HEVC Video" % brand, "H.265 video at 3840x2160 with 5.1 sound", 3840, 2160,
                        30000, "dev_tv", format_ext="mkv", format_name="matroska", audio_codec_name="ac3",
                        audio_codecs=AAC_AC3, audio_bitrate=640000, audio_bitrates=AUDIO_BITRATES_AC3, channel=6,
                        channels=CHANNELS_SURROUND, sample_rate=48000))
    out.append(mp4_h264(group, 1, "%s Full HD Video (1080p)" % brand, "H.264 video at 1920x1080 for %s" % brand,
                        1920, 1080, 10000, "dev_tv"))
    out.append(mp4_h264(group, 2, "%s TS Video (1080p)" % brand, "H.264 transport stream as recorded from TV",
                        1920, 1080, 12000, "dev_tv", format_ext="ts", format_name="mpegts", audio_codec_name="ac3",
                        audio_codecs=AAC_AC3, audio_bitrate=384000, audio_bitrates=AUDIO_BITRATES_AC3, channel=6,
                        channels=CHANNELS_SURROUND, sample_rate=48000))
    out.append(add(group, 3, name="%s AVI Video (Xvid)" % brand, description="Xvid video for older TVs with USB",
                   icon="dev_tv.png", icon_large="dev_tv_large.png", format_ext="avi", format_name="avi",
                   video_codec_name="libxvid", video_codecs=MPEG4, width=720, height=480, frame_rate=30,
                   video_bitrate=2000, resolutions=RES_SD, video_bitrates=VIDEO_BITRATES_SD,
                   audio_codec_name="libmp3lame", audio_codecs=MP3, audio_bitrates=AUDIO_BITRATES,
                   audio_bitrate=192000))
    return out


devices[61] = tv_profiles(61, "LG OLED TV")
devices[62] = tv_profiles(62, "Sony Bravia TV")
devices[63] = tv_profiles(63, "Samsung Smart TV")

# 4K Ultra HD.
uhd_ids = []
for seq, (name, ext, fmt, vc, vcs, vbr) in enumerate([
        ("4K MP4 Video (HEVC)", "mp4", "mp4", "libx265", HEVC, 20000),
        ("4K MP4 Video (H.264)", "mp4", "mp4", "libx264", H264, 35000),
        ("4K MKV Video (HEVC)", "mkv", "matroska", "libx265", HEVC, 20000),
        ("4K MKV Video (H.264)", "mkv", "matroska", "libx264", H264, 35000),
        ("4K WebM Video (VP9)", "webm", "webm", "libvpx-vp9", VP9, 18000),
        ("4K MOV Video (H.264)", "mov", "mov", "libx264", H264, 45000),
        ("4K TS Video (HEVC)", "ts", "mpegts", "libx265", HEVC, 25000),
        ("2K QHD MP4 Video (1440p)", "mp4", "mp4", "libx264", H264, 16000)]):
    w, h = (2560, 1440) if "1440p" in name else (3840, 2160)
    ac, acs, abrs, abr = ("libopus", VORBIS, AUDIO_BITRATES, 192000) if fmt == "webm" else \
        ("aac", AAC_AC3, AUDIO_BITRATES_AAC, 256000)
    uhd_ids.append(add(
        65, seq, name=name, description="%s at %d\u00d7%d" % (vcs.split("$")[1].split(",")[0], w, h),
        icon="fmt_4k.png", icon_large="fmt_4k_large.png", format_ext=ext, format_name=fmt,
        video_codec_name=vc, video_codecs=vcs, width=w, height=h, frame_rate=30, frame_rates=FRAME_RATES_HIGH,
        video_bitrate=vbr, resolutions=RES_UHD, video_bitrates=VIDEO_BITRATES_UHD, audio_codec_name=ac,
        audio_codecs=acs, audio_bitrates=abrs, audio_bitrate=abr, sample_rate=48000, channels=CHANNELS_SURROUND))

# Tablets: a top-level group that shows model sub-groups of other families
# (groups may have several parents) and a few tablets of its own.
tablet_own = [
    mp4_h264(66, 3, "Amazon Fire HD 10 Video", "H.264 video at 1920x1080 for Fire HD 10", 1920, 1080, 5000,
             "dev_tablet"),
    mp4_h264(66, 4, "Lenovo Tab P12 Video", "H.264 video at 1920x1080 for Lenovo Tab P12", 1920, 1080, 5000,
             "dev_tablet"),
    mp4_h264(66, 5, "Generic Android Tablet (720p)", "H.264 video at 1280x720 for most tablets", 1280, 720, 3000,
             "dev_tablet"),
]

# Legacy devices.
# AMV pictures are whole macroblocks high, and each video frame carries one
# audio block of 22050 Hz, so only rates that divide 22050 evenly are offered.
RES_AMV = sizes([(176, 144), (208, 176), (128, 96)])
FRAME_RATES_AMV = "10$10,25$25"
legacy_phone = []
for seq, (name, w, h, vc, vcs, vbr) in enumerate([
        ("3GP Video (QCIF 176x144)", 176, 144, "h263", H263, 128),
        ("3GP Video (QVGA 320x240)", 320, 240, "mpeg4", "mpeg4$MPEG-4", 256),
        ("3GP Video (CIF 352x288)", 352, 288, "h263", H263, 384),
        ("3G2 Video for CDMA Phones", 176, 144, "mpeg4", H263, 128)]):
    legacy_phone.append(add(
        71, seq, name=name, description="Video for older mobile phones, AAC audio",
        icon="fmt_3gp.png", icon_large="fmt_3gp_large.png", format_ext="3g2" if "3G2" in name else "3gp",
        format_name="3g2" if "3G2" in name else "3gp", video_codec_name=vc, video_codecs=vcs, width=w, height=h,
        frame_rate=15, frame_rates=FRAME_RATES_LOW, video_bitrate=vbr,
        resolutions=RES_H263 if vc == "h263" else RES_PHONE_OLD, video_bitrates=VIDEO_BITRATES_LOW,
        audio_codec_name="aac", audio_codecs="aac$AAC", audio_bitrates=AUDIO_BITRATES_LOW, audio_bitrate=24000,
        sample_rate=16000, sample_rates=SAMPLE_RATES_PHONE, channel=1, channels=CHANNELS_MONO))
legacy_player = []
for seq, (name, ext, fmt, vc, vcs, w, h, vbr, ac, acs) in enumerate([
        ("Portable Player MP4 (320x240)", "mp4", "mp4", "libx264", H264, 320, 240, 500, "aac", AAC),
        ("Portable Player MP4 (480x272)", "mp4", "mp4", "libx264", H264, 480, 272, 768, "aac", AAC),
        ("Portable Player AVI (320x240)", "avi", "avi", "libxvid", MPEG4, 320, 240, 500, "libmp3lame", MP3),
        # The AMV encoder writes one fixed quality, whatever bitrate it is asked for.
        ("Portable Player AMV (176x144)", "amv", "amv", "amv", "amv$AMV", 176, 144, 0, "adpcm_ima_amv",
         "adpcm_ima_amv$IMA ADPCM"),
        ("Portable Player WMV (320x240)", "wmv", "asf", "wmv2", WMV, 320, 240, 500, "wmav2", WMA)]):
    legacy_player.append(add(
        72, seq, name=name, description="Video for MP4 players and small-screen portable players",
        icon="dev_player.png", icon_large="dev_player_large.png", format_ext=ext, format_name=fmt,
        video_codec_name=vc, video_codecs=vcs, width=w, height=h, frame_rate=25 if ext == "amv" else 30,
        frame_rates=FRAME_RATES_AMV if ext == "amv" else FRAME_RATES, video_bitrate=vbr,
        resolutions=RES_PLAYER if ext != "amv" else RES_AMV,
        video_bitrates=VIDEO_BITRATES_SD if vbr >= 500 else VIDEO_BITRATES_LOW if vbr else "0$Fixed quality",
        audio_codec_name=ac,
        audio_codecs=acs, audio_bitrates=AUDIO_BITRATES, audio_bitrate=128000 if ext != "amv" else 32000,
        sample_rate=44100 if ext != "amv" else 22050, channel=1 if ext == "amv" else 2,
        channels=CHANNELS_MONO if ext == "amv" else CHANNELS_STEREO,
        extra_param="profile=baseline:level=3.0" if vc == "libx264" else ""))

# DVD & Video CD.
disc = [
    ("DVD Video (NTSC)", "vob", "dvd", "mpeg2video", MPEG2, 720, 480, 29, 6000, RES_DVD_NTSC, VIDEO_BITRATES_DVD,
     "ac3", AC3, 448000, AUDIO_BITRATES_AC3, 48000, SAMPLE_RATES_DVD, 6, CHANNELS_SURROUND),
    ("DVD Video (PAL)", "vob", "dvd", "mpeg2video", MPEG2, 720, 576, 25, 6000, RES_DVD_PAL, VIDEO_BITRATES_DVD,
     "ac3", AC3, 448000, AUDIO_BITRATES_AC3, 48000, SAMPLE_RATES_DVD, 6, CHANNELS_SURROUND),
    ("DVD Widescreen (NTSC 16:9)", "mpg", "dvd", "mpeg2video", MPEG2, 720, 480, 29, 8000, RES_DVD_NTSC,
     VIDEO_BITRATES_DVD, "ac3", AC3, 384000, AUDIO_BITRATES_AC3, 48000, SAMPLE_RATES_DVD, 2, CHANNELS_SURROUND),
    ("SVCD Video (NTSC)", "mpg", "svcd", "mpeg2video", MPEG2, 480, 480, 29, 2000, RES_SVCD_NTSC,
     kbps([1500, 2000, 2500]), "mp2", MP2, 224000, AUDIO_BITRATES, 44100, SAMPLE_RATES_VCD, 2, CHANNELS_STEREO),
    ("SVCD Video (PAL)", "mpg", "svcd", "mpeg2video", MPEG2, 480, 576, 25, 2000, RES_SVCD_PAL,
     kbps([1500, 2000, 2500]), "mp2", MP2, 224000, AUDIO_BITRATES, 44100, SAMPLE_RATES_VCD, 2, CHANNELS_STEREO),
    ("VCD Video (NTSC)", "mpg", "vcd", "mpeg1video", MPEG1, 352, 240, 29, 1150, RES_VCD_NTSC, VIDEO_BITRATES_VCD,
     "mp2", MP2, 224000, AUDIO_BITRATES_VCD, 44100, SAMPLE_RATES_VCD, 2, CHANNELS_STEREO),
    ("VCD Video (PAL)", "mpg", "vcd", "mpeg1video", MPEG1, 352, 288, 25, 1150, RES_VCD_PAL, VIDEO_BITRATES_VCD,
     "mp2", MP2, 224000, AUDIO_BITRATES_VCD, 44100, SAMPLE_RATES_VCD, 2, CHANNELS_STEREO),
]
# A disc plays at its TV system's rate only.
DISC_FRAME_RATES = {25: "25$25", 29: "29$29.97"}
# Disc frames are not shown with square pixels: the display aspect the disc
# is made for goes with the profile, as its name says.
def disc_aspect(name):
    return "aspect=16/9" if "16:9" in name else "aspect=4/3"


for seq, (name, ext, fmt, vc, vcs, w, h, fr, vbr, res, vbrs, ac, acs, abr, abrs, sr, srs, ch, chs) in enumerate(disc):
    add(80, seq, extra_param=disc_aspect(name), name=name, description="MPEG video ready for disc authoring", icon="fmt_disc.png",
        icon_large="fmt_disc_large.png", format_ext=ext, format_name=fmt, video_codec_name=vc, video_codecs=vcs,
        width=w, height=h, frame_rate=fr, frame_rates=DISC_FRAME_RATES[fr], video_bitrate=vbr, resolutions=res,
        video_bitrates=vbrs, audio_codec_name=ac, audio_codecs=acs, audio_bitrate=abr, audio_bitrates=abrs,
        sample_rate=sr, sample_rates=srs, channel=ch, channels=chs)

# Mac editing: restricted to the other operating system, like its group.
add(90, 0, name="MOV for Editing (Motion JPEG)", description="Intra-frame video for frame-accurate editing",
    icon="fmt_mov.png", icon_large="fmt_mov_large.png", format_ext="mov", format_name="mov",
    video_codec_name="mjpeg", video_codecs=MJPEG, width=1920, height=1080, frame_rate=30, video_bitrate=40000,
    resolutions=RES_FULLHD, video_bitrates=VIDEO_BITRATES_UHD, audio_codec_name="pcm_s16le",
    audio_codecs="pcm_s16le$PCM 16-bit", audio_bitrate=1536000, audio_bitrates="1536000$1536 kbps",
    sample_rate=48000, os_restraint=2)
# Linked into "General Video" too, but restricted itself: never loaded on ours.
add(10, len(general), name="MOV for Editing (Uncompressed)", description="Uncompressed video for editing",
    icon="fmt_mov.png", icon_large="fmt_mov_large.png", format_ext="mov", format_name="mov",
    video_codec_name="rawvideo", video_codecs="rawvideo$Uncompressed", width=1920, height=1080, frame_rate=30,
    resolutions=RES_FULLHD, video_bitrates="0$Uncompressed", audio_codec_name="pcm_s16le",
    audio_codecs="pcm_s16le$PCM 16-bit", audio_bitrate=1536000, audio_bitrates="1536000$1536 kbps",
    sample_rate=48000, os_restraint=2)

# ---------------------------------------------------------------- hierarchy
# (parent_id, child_id, sequence)

HIERARCHY = [
    (13, 131, 0), (13, 132, 1),
    (20, 21, 0), (20, 22, 1), (20, 23, 2), (20, 24, 3), (20, 25, 4), (20, 26, 5),
    (30, 31, 0), (30, 32, 1), (30, 33, 2), (30, 34, 3),
    (40, 41, 0), (40, 42, 1), (40, 43, 2), (40, 44, 3),
    (50, 51, 0), (50, 52, 1), (50, 53, 2), (50, 54, 3),
    (60, 61, 0), (60, 62, 1), (60, 63, 2),
    (66, 24, 0), (66, 25, 1), (66, 34, 2),
    (70, 71, 0), (70, 72, 1),
]

# A few profiles appear in more than one group of their own.
link(11, general_ids["HEVC Video (H.265)"], len(hd))
link(65, devices[21][0], len(uhd_ids))

# ---------------------------------------------------------------- profile sets
# Set 1: the full edition. Set 2: the lite edition, without 3D, 4K, consoles,
# TV sets, legacy devices and discs.

FULL = 1
LITE = 2
TOP_FULL = [1, 2, 3, 10, 11, 65, 12, 13, 14, 20, 30, 40, 66, 50, 60, 70, 80, 90]
TOP_LITE = [1, 2, 3, 10, 11, 12, 13, 20, 30, 40, 66]
SUB_FULL = [131, 132, 21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 41, 42, 43, 44, 51, 52, 53, 54, 61, 62, 63, 71, 72]
SUB_LITE = [131, 132, 21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 41, 42, 43, 44]

INCLUSIVE = []
for set_id, top, sub in ((FULL, TOP_FULL, SUB_FULL), (LITE, TOP_LITE, SUB_LITE)):
    seq = 0
    for gid in top:
        INCLUSIVE.append((set_id, gid, 1, seq))
        seq += 1
    for gid in sub:
        INCLUSIVE.append((set_id, gid, 0, seq))
        seq += 1


def is_uhd(pid):
    p = PROFILES[pid - 1]
    return p["height"] >= 2160 or p["width"] >= 3840


EXCLUSIVE = []
# The lite edition has no 4K or HEVC: drop those links from the device models...
for gid in SUB_LITE:
    for g, pid, _ in LINKS:
        if g == gid and (is_uhd(pid) or PROFILES[pid - 1]["video_codec_name"] == "libx265"):
            EXCLUSIVE.append((LITE, gid, pid))
for gid in (10, 11):
    for g, pid, _ in LINKS:
        if g == gid and PROFILES[pid - 1]["video_codec_name"] == "libx265":
            EXCLUSIVE.append((LITE, gid, pid))
# ...and leaves lossless audio and the Retina tablet profiles out of what its
# top-level groups show, whichever sub-group brings them in.
for g, pid, _ in LINKS:
    if g == 132:
        EXCLUSIVE.append((LITE, 13, pid))
    if g in (24, 25, 34) and "2048x1536" in PROFILES[pid - 1]["name"]:
        EXCLUSIVE.append((LITE, 66, pid))
# The full edition shows the iPad Pro's 4K profile under its family only.
EXCLUSIVE.append((FULL, 66, devices[24][0]))

# ---------------------------------------------------------------- input filters

INPUT_FILTERS = [
    (1, "MPEG-4 Video", "*.mp4;*.m4v", 0),
    (2, "QuickTime Video", "*.mov;*.qt", 0),
    (3, "Matroska Video", "*.mkv", 0),
    (4, "AVI Video", "*.avi;*.divx", 0),
    (5, "Windows Media Video", "*.wmv;*.asf", 0),
    (6, "Flash Video", "*.flv;*.f4v", 0),
    (7, "MPEG Video", "*.mpg;*.mpeg;*.m2v;*.vob;*.dat", 0),
    (8, "MPEG Transport Stream", "*.ts;*.mts;*.m2ts;*.tp;*.trp", 0),
    (9, "WebM Video", "*.webm", 0),
    (10, "3GPP Video", "*.3gp;*.3g2", 0),
    (11, "Ogg Video", "*.ogv", 0),
    (12, "DV Video", "*.dv", 0),
    (20, "MP3 Audio", "*.mp3", 1),
    (21, "AAC Audio", "*.aac;*.m4a;*.m4r", 1),
    (22, "WAV Audio", "*.wav", 1),
    (23, "FLAC Audio", "*.flac", 1),
    (24, "Ogg Audio", "*.ogg;*.oga;*.opus", 1),
    (25, "Windows Media Audio", "*.wma", 1),
    (26, "AC-3 Audio", "*.ac3", 1),
    (27, "AIFF Audio", "*.aif;*.aiff", 1),
    (28, "AMR Audio", "*.amr", 1),
    (29, "Monkey's Audio", "*.ape", 1),
]
# Set 1: the video converter (every filter, any file); set 2: the audio
# converter (audio filters only); set 3: the disc burner (MPEG and VOB only).
INPUT_SETS = [(1, 1), (2, 0), (3, 0)]
INPUT_SET_FILTERS = [(1, f[0]) for f in INPUT_FILTERS] + \
    [(2, f[0]) for f in INPUT_FILTERS if f[3]] + [(3, 7), (3, 1)]

# ---------------------------------------------------------------- output


def q(text):
    return "'" + text.replace("'", "''") + "'"


def main(out):
    w = out.write
    w("-- Rows of the sample catalogue, written by gen_catalogue.py; the build loads\n")
    w("-- schema.sql and then this file into catalogue.db.\n\n")
    w("BEGIN TRANSACTION;\n\n")

    w("-- Groups: the three special groups, the top-level groups and their sub-groups.\n")
    for g in GROUPS:
        w("INSERT INTO profile_group (id, name, description, icon, os_restraint, flags) VALUES (%d, %s, %s, %s, %d, %d);\n"
          % (g[0], q(g[1]), q(g[2]), q(g[3]), g[4], g[5]))

    w("\n-- Sub-groups: (parent, child, position among the parent's children).\n")
    for h in HIERARCHY:
        w("INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (%d, %d, %d);\n" % h)

    w("\n-- Profiles. Choice lists are value$label entries; resolutions are width*height;\n")
    w("-- video bit rates in kbit/s, audio bit rates in bit/s.\n")
    cols = ["id", "name", "description", "icon", "icon_large", "format_ext", "format_name", "audio_format",
            "video_codec_name", "width", "height", "keep_ori_frame_rate", "frame_rate", "video_bitrate",
            "audio_codec_name", "sample_rate", "channel", "audio_bitrate", "extra_param", "video_codecs",
            "resolutions", "frame_rates", "video_bitrates", "audio_codecs", "sample_rates", "channels",
            "audio_bitrates", "os_restraint"]
    for p in filter(None, PROFILES):
        values = []
        for c in cols:
            v = p[c]
            values.append(q(v) if isinstance(v, str) else str(v))
        values += [str(p["out3d"]), str(p["depth3d"]), str(p["switch3d"]), str(p["flags"])]
        w("INSERT INTO profile_item (%s, \"3d_output\", \"3d_depth\", \"3d_switch_LR\", flags)\n    VALUES (%s);\n"
          % (", ".join(cols), ", ".join(values)))

    w("\n-- Profiles attached to groups: (group, profile, position in the group).\n")
    for l in LINKS:
        w("INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (%d, %d, %d);\n" % l)

    w("\n-- Profile sets: 1 is the full edition, 2 the lite edition. Visible groups are\n")
    w("-- the top-level rows, in sequence order.\n")
    for r in INCLUSIVE:
        w("INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (%d, %d, %d, %d);\n"
          % r)

    w("\n-- Profiles a set leaves out of a group.\n")
    for r in EXCLUSIVE:
        w("INSERT INTO profile_set_item_exclusive (set_id, group_id, item_id) VALUES (%d, %d, %d);\n" % r)

    w("\n-- Input filters of the open-file dialog.\n")
    for f in INPUT_FILTERS:
        w("INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (%d, %s, %s, %d);\n"
          % (f[0], q(f[1]), q(f[2]), f[3]))
    for s in INPUT_SETS:
        w("INSERT INTO input_set (id, support_allfiles) VALUES (%d, %d);\n" % s)
    for s in INPUT_SET_FILTERS:
        w("INSERT INTO input_set_filter (set_id, filter_id) VALUES (%d, '%d');\n" % s)

    w("\nCOMMIT;\n")


if __name__ == "__main__":
    main(sys.stdout)
