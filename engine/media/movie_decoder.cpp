#include "engine/media/movie_decoder.h"

#include "engine/images/surface.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace vr {

namespace {

// A file whose first pictures all fail to decode is refused rather than
// read to its end before anything shows.
constexpr int kFirstPictureTries = 64;
// Nor does sound wait without end for the first picture: a file whose
// first picture does not come within this much sound (or these many bytes
// of it, or these many packets of any kind) is refused. Interleaved files
// put well under a second of sound before it.
constexpr std::int64_t kMostSoundBeforePictureMs = 5000;
constexpr std::size_t kMostSoundBytesBeforePicture = std::size_t{4} << 20;
constexpr int kMostPacketsBeforePicture = 4096;
constexpr double kDefaultFrameMs = 1000.0 / 15;
constexpr int kOutChannels = 2;
// The highest sound rate resampled. Going down from a rate far above the
// device's makes swresample's filter longer in proportion (a claimed
// 524 MHz asked for 1.6 GB); real movies' sound stays at 48 kHz or so.
constexpr int kMostSoundRate = 384000;
// Rows of the scaled frame start on this many bytes: the widest vectors'.
constexpr int kScaledRowAlign = 64;

std::string Reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// A FourCC as text, unprintable bytes as '?'.
std::string FourCC(std::uint32_t tag) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 0x44495658 reads as XVID.
        const char c = static_cast<char>((tag >> (8 * i)) & 0xFF);
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return text;
}

}  // namespace

struct MovieDecoder::Streams {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    std::int64_t videoStart = 0;
    AVRational videoBase{1, 1};
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* scaled = nullptr;  // swscale's output, reused while the size stays
    SwsContext* scale = nullptr;
    SwrContext* resample = nullptr;
    int videoPackets = 0;
    int packets = 0;
    int lastError = 0;  // the decoder's last refusal, for the reason of a failed open

    ~Streams() {
        sws_freeContext(scale);
        swr_free(&resample);
        av_frame_free(&scaled);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        avformat_close_input(&format);
    }
};

MovieDecoder::MovieDecoder() {
    // FFmpeg's own messages would go to standard error; the player says
    // itself, once, why a movie cannot play.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
}
MovieDecoder::~MovieDecoder() = default;

// A negative code adds FFmpeg's text to the message; 0 means there is none to add. This destroys
// Streams, so callers must take what they need from s_ beforehand.
void MovieDecoder::Fail(const std::string& what, int code) {
    error_ = code < 0 ? what + ": " + Reason(code) : what;
    s_.reset();
}

bool MovieDecoder::Open(const std::string& file, int soundRate) {
    s_ = std::make_unique<Streams>();
    info_ = MovieInfo{};
    error_.clear();
    pending_.clear();
    soundRate_ = soundRate;
    nextPictureMs_ = 0;
    soundFrames_ = 0;
    flushed_ = false;
    ended_ = false;

    int r = avformat_open_input(&s_->format, file.c_str(), nullptr, nullptr);
    if (r < 0) {
        Fail("cannot open the file", r);
        return false;
    }
    r = avformat_find_stream_info(s_->format, nullptr);
    if (r < 0) {
        Fail("cannot read the streams", r);
        return false;
    }
    const AVCodec* videoCodec = nullptr;
    r = av_find_best_stream(s_->format, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
    if (r == AVERROR_DECODER_NOT_FOUND) {
        std::uint32_t tag = 0;
        for (unsigned i = 0; i < s_->format->nb_streams; ++i) {
            if (s_->format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
                tag = s_->format->streams[i]->codecpar->codec_tag;
                break;
            }
        }
        Fail("no decoder for the picture format '" + FourCC(tag) + "'", 0);
        return false;
    }
    if (r < 0) {
        Fail("no picture stream", 0);
        return false;
    }
    s_->videoIndex = r;
    AVStream* stream = s_->format->streams[r];
    s_->video = avcodec_alloc_context3(videoCodec);
    if (!s_->video) {
        Fail("out of memory", AVERROR(ENOMEM));
        return false;
    }
    avcodec_parameters_to_context(s_->video, stream->codecpar);
    // One thread: a movie of the era decodes far faster than it plays, and
    // the decoder thread is the only one the player adds.
    s_->video->thread_count = 1;
    r = avcodec_open2(s_->video, videoCodec, nullptr);
    if (r < 0) {
        Fail("cannot start the picture decoder", r);
        return false;
    }
    if (s_->video->width <= 0 || s_->video->height <= 0 || !ImageSizeAllowed(s_->video->width, s_->video->height)) {
        Fail("the picture has no usable size", 0);
        return false;
    }
    info_.Width = s_->video->width;
    info_.Height = s_->video->height;
    s_->videoBase = stream->time_base;
    s_->videoStart = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVRational rate = av_guess_frame_rate(s_->format, stream, nullptr);
    info_.FrameMs = rate.num > 0 && rate.den > 0 ? 1000.0 / av_q2d(rate) : kDefaultFrameMs;
    if (!(info_.FrameMs > 0) || info_.FrameMs > 10000) info_.FrameMs = kDefaultFrameMs;
    if (s_->format->duration != AV_NOPTS_VALUE && s_->format->duration > 0) {
        info_.DurationMs = s_->format->duration / (AV_TIME_BASE / 1000);
    } else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        info_.DurationMs =
            static_cast<std::int64_t>(static_cast<double>(stream->duration) * av_q2d(stream->time_base) * 1000);
    }

    // Sound that cannot be decoded leaves a silent movie.
    const AVCodec* audioCodec = nullptr;
    if (soundRate > 0 &&
        (r = av_find_best_stream(s_->format, AVMEDIA_TYPE_AUDIO, -1, s_->videoIndex, &audioCodec, 0)) >= 0) {
        s_->audioIndex = r;
        s_->audio = avcodec_alloc_context3(audioCodec);
        bool ok = s_->audio && avcodec_parameters_to_context(s_->audio, s_->format->streams[r]->codecpar) >= 0 &&
                  avcodec_open2(s_->audio, audioCodec, nullptr) >= 0 && s_->audio->sample_rate > 0 &&
                  s_->audio->sample_rate <= kMostSoundRate;
        if (ok) {
            AVChannelLayout in{};
            if (s_->audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || s_->audio->ch_layout.nb_channels <= 0) {
                av_channel_layout_default(&in, std::max(1, s_->audio->ch_layout.nb_channels));
            } else {
                av_channel_layout_copy(&in, &s_->audio->ch_layout);
            }
            AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
            ok = swr_alloc_set_opts2(&s_->resample, &out, AV_SAMPLE_FMT_S16, soundRate, &in, s_->audio->sample_fmt,
                                     s_->audio->sample_rate, 0, nullptr) >= 0 &&
                 swr_init(s_->resample) >= 0;
            av_channel_layout_uninit(&in);
        }
        if (!ok) {
            avcodec_free_context(&s_->audio);
            swr_free(&s_->resample);
            s_->audioIndex = -1;
        }
    }
    info_.HasAudio = s_->audio != nullptr;

    s_->packet = av_packet_alloc();
    s_->frame = av_frame_alloc();
    if (!s_->packet || !s_->frame) {
        Fail("out of memory", AVERROR(ENOMEM));
        return false;
    }
    outWidth_ = info_.Width;
    outHeight_ = info_.Height;

    // Read up to the first picture; what sound comes before it waits, within
    // a bound.
    std::size_t soundBytes = 0;
    for (;;) {
        opening_ = true;
        MovieUnit unit = Read();
        opening_ = false;
        if (unit.What == MovieUnit::kEnd) {
            const int code = s_ ? s_->lastError : 0;
            Fail("no picture could be decoded", code);
            pending_.clear();
            return false;
        }
        const bool picture = unit.What == MovieUnit::kPicture;
        if (!picture) soundBytes += unit.Samples.size() * sizeof(std::int16_t);
        pending_.push_back(std::move(unit));
        if (picture) return true;
        if (soundFrames_ * 1000 / soundRate_ > kMostSoundBeforePictureMs || soundBytes > kMostSoundBytesBeforePicture) {
            Fail("no picture could be decoded in the first " + std::to_string(kMostSoundBeforePictureMs / 1000) +
                     " s of sound",
                 s_->lastError);
            pending_.clear();
            return false;
        }
    }
}

void MovieDecoder::Close() {
    s_.reset();
    pending_.clear();
    ended_ = true;
}

void MovieDecoder::SetPictureSize(int width, int height) {
    // A size that is not positive is ignored and the previous one stays.
    if (width <= 0 || height <= 0) return;
    outWidth_ = width;
    outHeight_ = height;
    // The picture read while opening was made at the movie's own size.
    for (MovieUnit& unit : pending_) {
        if (unit.What == MovieUnit::kPicture && unit.Picture.size() != QSize(width, height)) {
            // Smooth scaling may return another pixel format, hence the conversion back.
            unit.Picture = unit.Picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(kSurfaceFormat);
        }
    }
}

MovieUnit MovieDecoder::Next() {
    if (!pending_.empty()) {
        MovieUnit unit = std::move(pending_.front());
        pending_.pop_front();
        return unit;
    }
    return Read();
}

MovieUnit MovieDecoder::Read() {
    MovieUnit unit;
    while (s_ && !ended_) {
        // What the decoders hold comes first.
        if (Decode(true, unit)) return unit;
        if (s_->audio && Decode(false, unit)) return unit;
        if (flushed_) {
            ended_ = true;
            break;
        }
        // Opening stops after a while when no picture decodes.
        if (opening_ && (s_->videoPackets > kFirstPictureTries || s_->packets > kMostPacketsBeforePicture)) {
            ended_ = true;
            break;
        }
        const int r = av_read_frame(s_->format, s_->packet);
        if (r < 0) {
            // The end of the file, or damage the container cannot read past:
            // what the decoders still hold plays, then the movie ends.
            avcodec_send_packet(s_->video, nullptr);
            if (s_->audio) avcodec_send_packet(s_->audio, nullptr);
            flushed_ = true;
            continue;
        }
        ++s_->packets;
        if (s_->packet->stream_index == s_->videoIndex) {
            ++s_->videoPackets;
            const int sent = avcodec_send_packet(s_->video, s_->packet);
            if (sent < 0) s_->lastError = sent;
        } else if (s_->audio && s_->packet->stream_index == s_->audioIndex) {
            avcodec_send_packet(s_->audio, s_->packet);
        }
        av_packet_unref(s_->packet);
    }
    unit = MovieUnit{};
    return unit;
}

bool MovieDecoder::Decode(bool video, MovieUnit& unit) {
    AVCodecContext* codec = video ? s_->video : s_->audio;
    for (;;) {
        const int r = avcodec_receive_frame(codec, s_->frame);
        if (r < 0) {
            // These two codes are normal: the decoder wants more input, or it has been emptied
            // after the flush.
            if (r != AVERROR(EAGAIN) && r != AVERROR_EOF) s_->lastError = r;
            return false;
        }
        const bool converted = Convert(video, unit);
        av_frame_unref(s_->frame);
        // A frame that could not be converted is passed over and the next one is tried.
        if (converted) return true;
    }
}

AVFrame* MovieDecoder::ScaledFrame() {
    // swscale's vector code writes whole blocks of pixels, up to a few dozen
    // bytes past the end of a row narrower than a block, and of the last row:
    // it writes into a frame of FFmpeg's own making (rows padded and aligned,
    // rows to spare below), and the picture is copied out of it.
    AVFrame*& scaled = s_->scaled;
    if (scaled && scaled->width == outWidth_ && scaled->height == outHeight_) return scaled;
    av_frame_free(&scaled);
    scaled = av_frame_alloc();
    if (!scaled) return nullptr;
    scaled->format = AV_PIX_FMT_RGB32;
    scaled->width = outWidth_;
    scaled->height = outHeight_;
    if (av_frame_get_buffer(scaled, kScaledRowAlign) < 0) av_frame_free(&scaled);
    return scaled;
}

bool MovieDecoder::Convert(bool video, MovieUnit& unit) {
    AVFrame* frame = s_->frame;
    if (!video) {
        const int room = swr_get_out_samples(s_->resample, frame->nb_samples);
        if (room <= 0) return false;
        std::vector<std::int16_t> samples(static_cast<std::size_t>(room) * kOutChannels);
        auto* out = reinterpret_cast<std::uint8_t*>(samples.data());
        const int got = swr_convert(s_->resample, &out, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                    frame->nb_samples);
        if (got <= 0) return false;
        samples.resize(static_cast<std::size_t>(got) * kOutChannels);
        unit.What = MovieUnit::kSound;
        unit.Ms = soundFrames_ * 1000 / soundRate_;
        unit.Samples = std::move(samples);
        soundFrames_ += got;
        return true;
    }
    if (frame->width <= 0 || frame->height <= 0) return false;
    s_->scale = sws_getCachedContext(s_->scale, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                     outWidth_, outHeight_, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s_->scale) return false;
    AVFrame* scaled = ScaledFrame();
    if (!scaled) return false;
    if (sws_scale(s_->scale, frame->data, frame->linesize, 0, frame->height, scaled->data, scaled->linesize) <= 0)
        return false;
    QImage picture(outWidth_, outHeight_, kSurfaceFormat);
    if (picture.isNull()) return false;
    const auto rowBytes = static_cast<std::size_t>(outWidth_) * 4;
    for (int y = 0; y < outHeight_; ++y)
        std::memcpy(picture.scanLine(y), scaled->data[0] + static_cast<std::ptrdiff_t>(y) * scaled->linesize[0],
                    rowBytes);
    const std::int64_t stamp = frame->best_effort_timestamp;
    std::int64_t ms = nextPictureMs_;
    if (stamp != AV_NOPTS_VALUE) {
        ms = static_cast<std::int64_t>(
            std::llround(static_cast<double>(stamp - s_->videoStart) * av_q2d(s_->videoBase) * 1000));
    }
    ms = std::max<std::int64_t>(ms, 0);
    nextPictureMs_ = ms + static_cast<std::int64_t>(std::llround(info_.FrameMs));
    unit.What = MovieUnit::kPicture;
    unit.Ms = ms;
    unit.Picture = std::move(picture);
    return true;
}

}  // namespace vr
