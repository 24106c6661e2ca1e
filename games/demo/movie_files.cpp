/*
 * Draws plain test pictures and a sine tone in memory, encodes both through FFmpeg and interleaves
 * them into an AVI file. WriteMovie sets up the encoders and streams in a Writer, opens the file
 * and writes the header, then for each picture paints RGB, converts it to the encoder's pixel
 * format and encodes it, followed by the sound that is ready. Picture and sound share the Writer's
 * one frame and one packet, so each must be finished with before the other starts. At the end the
 * leftover sound is sent, both encoders are drained and the trailer is written. Any failure
 * returns early with a text, and the Writer's destructor frees what was made so far.
 */
#include "movie_files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace demo {

namespace {

constexpr std::uint32_t kColours[] = {0xE02020, 0x20C040, 0x2040E0, 0xE0C020, 0xC020C0, 0x20C0C0};
constexpr int kBarWidthDivisor = 8;

// How WriteMovie sets up one codec. The table below is indexed by the enum's value, so its rows
// must stay in the order of MovieCodec.
struct CodecChoice {
    AVCodecID id;
    AVPixelFormat pixels;
    const char* encoder;  // by name where FFmpeg has several for the format
    bool qscale;          // takes a fixed quantiser (global_quality)
};
// By MovieCodec.
constexpr CodecChoice kCodecs[] = {
    {AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P, nullptr, true},
    {AV_CODEC_ID_MPEG4, AV_PIX_FMT_YUV420P, nullptr, true},
    {AV_CODEC_ID_MSMPEG4V3, AV_PIX_FMT_YUV420P, nullptr, true},
    {AV_CODEC_ID_CINEPAK, AV_PIX_FMT_RGB24, nullptr, true},
    {AV_CODEC_ID_FFV1, AV_PIX_FMT_YUV420P, nullptr, false},
    {AV_CODEC_ID_HUFFYUV, AV_PIX_FMT_YUV422P, nullptr, false},
    {AV_CODEC_ID_UTVIDEO, AV_PIX_FMT_YUV420P, nullptr, false},
    {AV_CODEC_ID_JPEG2000, AV_PIX_FMT_YUV420P, "jpeg2000", false},
    {AV_CODEC_ID_WMV2, AV_PIX_FMT_YUV420P, nullptr, true},
    {AV_CODEC_ID_RAWVIDEO, AV_PIX_FMT_YUV420P, nullptr, false},
    {AV_CODEC_ID_H264, AV_PIX_FMT_YUV420P, "libx264", false},
    {AV_CODEC_ID_VP8, AV_PIX_FMT_YUV420P, "libvpx", false},
};

std::string Reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Everything the writer holds, freed on every path out.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    ~Writer() {
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        // The format context does not own a file opened with avio_open, so it is closed here,
        // while the context that points to it still exists.
        if (format && format->pb) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends `f` (nullptr: the end) and writes every packet that comes out.
    int Encode(AVCodecContext* codec, AVStream* stream, AVFrame* f) {
        int r = avcodec_send_frame(codec, f);
        if (r < 0) return r;
        for (;;) {
            r = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants another frame before it gives more, EOF that it is
            // drained after a nullptr frame. Both are normal ends of the loop, and a frame may
            // well yield no packet at all.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return 0;
            if (r < 0) return r;
            // Encoders count in their own time base, but writing the header may have given the
            // stream another one, so times are converted packet by packet. Without this the movie
            // could play at the wrong speed.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, ready for the next round;
            // it also orders the packets of the two streams by time.
            r = av_interleaved_write_frame(format, packet);
            if (r < 0) return r;
        }
    }
};

}  // namespace

// Same order as the enum and kCodecs. The two numbers are the width and height steps: Cinepak's 4,
// 4 admits 160 x 120 but not 162 x 120.
const MovieCodecInfo kMovieCodecs[12] = {
    {MovieCodec::Mjpeg, "mjpeg", 1, 1},     {MovieCodec::Mpeg4, "mpeg4", 1, 1},
    {MovieCodec::MsMpeg4, "msmpeg4", 1, 1}, {MovieCodec::Cinepak, "cinepak", 4, 4},
    {MovieCodec::Ffv1, "ffv1", 1, 1},       {MovieCodec::HuffYuv, "huffyuv", 2, 1},
    {MovieCodec::UtVideo, "utvideo", 2, 2}, {MovieCodec::Jpeg2000, "jpeg2000", 1, 1},
    {MovieCodec::Wmv2, "wmv2", 2, 1},       {MovieCodec::RawYuv, "rawyuv", 1, 1},
    {MovieCodec::H264, "h264", 2, 2},       {MovieCodec::Vp8, "vp8", 1, 1},
};
// Catches a codec added to one table only; it compares lengths, not the order of the rows.
static_assert(std::size(kMovieCodecs) == std::size(kCodecs));

// The colours repeat after the last: with six of them, k = 7 gives the same as k = 1.
std::uint32_t MovieFrameColour(int k) { return kColours[static_cast<std::size_t>(k) % std::size(kColours)]; }

bool WriteMovie(const std::string& path, const MovieRecipe& recipe, std::string& error) {
    // The level is global to the process, so FFmpeg stays quiet after this call as well.
    av_log_set_level(AV_LOG_QUIET);  // failures come back as the error text
    Writer w;
    // Sets the error text and returns false, so a caller can return its result directly. A code of
    // 0 means FFmpeg gave no reason, and the text stands alone.
    auto fail = [&](const std::string& what, int code) {
        error = what + (code < 0 ? ": " + Reason(code) : std::string());
        return false;
    };
    int r = avformat_alloc_output_context2(&w.format, nullptr, "avi", path.c_str());
    if (r < 0) return fail("no AVI writer", r);
    const CodecChoice& choice = kCodecs[static_cast<std::size_t>(recipe.codec)];
    const AVCodec* videoCodec =
        choice.encoder ? avcodec_find_encoder_by_name(choice.encoder) : avcodec_find_encoder(choice.id);
    if (!videoCodec) return fail("no picture encoder", 0);
    w.videoStream = avformat_new_stream(w.format, nullptr);
    w.video = avcodec_alloc_context3(videoCodec);
    w.packet = av_packet_alloc();
    w.frame = av_frame_alloc();
    if (!w.videoStream || !w.video || !w.packet || !w.frame) return fail("out of memory", 0);
    w.video->width = recipe.width;
    w.video->height = recipe.height;
    // One tick is one picture, which is why the loop below can use the picture's index as its
    // time: at 15 frames a second, picture 30 is shown at 2 seconds.
    w.video->time_base = AVRational{1, recipe.fps};
    w.video->framerate = AVRational{recipe.fps, 1};
    w.video->pix_fmt = choice.pixels;
    w.video->gop_size = 12;
    if (choice.qscale) {
        // Fixed quality instead of a target bit rate. The quantiser 3 is scaled to FFmpeg's lambda
        // units, and each frame is given the same value before it is encoded.
        w.video->flags |= AV_CODEC_FLAG_QSCALE;
        w.video->global_quality = FF_QP2LAMBDA * 3;
    }
    // One thread: the same bytes on every machine.
    w.video->thread_count = 1;
    w.videoStream->time_base = w.video->time_base;
    AVDictionary* options = nullptr;
    // The preset belongs to libx264 itself and is no field of the context, so it travels in the
    // dictionary given to avcodec_open2.
    if (choice.id == AV_CODEC_ID_H264) av_dict_set(&options, "preset", "ultrafast", 0);
    // libvpx's rate control starves the pictures after the first of a tiny
    // movie: a fixed, fine quantiser range instead.
    if (choice.id == AV_CODEC_ID_VP8) {
        w.video->bit_rate = 1'000'000;
        w.video->qmin = 4;
        w.video->qmax = 10;
    }
    // Lets FFmpeg open encoders or settings it marks as experimental, so it must be set before the
    // encoder is opened.
    if (choice.id == AV_CODEC_ID_JPEG2000 || choice.id == AV_CODEC_ID_FFV1)
        w.video->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    r = avcodec_open2(w.video, videoCodec, &options);
    // Opening leaves the options it did not use in the dictionary; freeing it before the check
    // covers the failing path too.
    av_dict_free(&options);
    if (r < 0) return fail("cannot start the picture encoder", r);
    // Copied only after opening, when the encoder has filled in its header data.
    avcodec_parameters_from_context(w.videoStream->codecpar, w.video);
    // Must follow the copy above, which would overwrite the tag. The bytes are read as unsigned so
    // that one above 127 does not spread its sign over the others. A text of any other length
    // leaves the codec's own tag.
    if (recipe.fourcc.size() == 4) {
        const auto* c = reinterpret_cast<const unsigned char*>(recipe.fourcc.data());
        w.videoStream->codecpar->codec_tag = MKTAG(c[0], c[1], c[2], c[3]);
        // The AVI writer accepts a tag it does not know only when told so.
        w.format->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
    }

    if (recipe.sound) {
        const AVCodec* audioCodec = avcodec_find_encoder(
            recipe.soundCodec == SoundCodec::Pcm ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_ADPCM_IMA_WAV);
        w.audioStream = avformat_new_stream(w.format, nullptr);
        w.audio = audioCodec ? avcodec_alloc_context3(audioCodec) : nullptr;
        if (!w.audioStream || !w.audio) return fail("no sound encoder", 0);
        // 16-bit samples, interleaved or one plane a channel, as the encoder takes them.
        w.audio->sample_fmt = audioCodec->sample_fmts ? audioCodec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        if (w.audio->sample_fmt != AV_SAMPLE_FMT_S16 && w.audio->sample_fmt != AV_SAMPLE_FMT_S16P)
            return fail("the sound encoder wants other samples", 0);
        w.audio->sample_rate = recipe.soundRate;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        av_channel_layout_copy(&w.audio->ch_layout, &stereo);
        w.audio->time_base = AVRational{1, recipe.soundRate};
        // Sound time is counted in samples per channel, so a frame's time is the number of samples
        // sent before it.
        w.audioStream->time_base = w.audio->time_base;
        r = avcodec_open2(w.audio, audioCodec, nullptr);
        if (r < 0) return fail("cannot start the sound encoder", r);
        avcodec_parameters_from_context(w.audioStream->codecpar, w.audio);
    }

    // The streams are complete by now, as the header describes them and none can be added after
    // it.
    r = avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (r < 0) return fail("cannot write " + path, r);
    r = avformat_write_header(w.format, nullptr);
    if (r < 0) return fail("cannot write the header", r);

    // Source and target have the same size, so only the pixel format changes.
    w.scale = sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_RGB24, recipe.width, recipe.height,
                             w.video->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!w.scale) return fail("no colour conversion", 0);
    // swscale converts pairs of pixels into one chroma sample and reads
    // whole blocks: an odd last column and row are given a copy beside them
    // (or the edge's colour would mix with what lies past it), and there is
    // slack after the last row.
    constexpr std::size_t kReadSlack = 64;
    // A width of 161 gives a buffer 162 pixels wide; an even size stays as it is.
    const int rgbWidth = recipe.width + recipe.width % 2;
    const int rgbHeight = recipe.height + recipe.height % 2;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(rgbWidth) * static_cast<std::size_t>(rgbHeight) * 3 +
                                  kReadSlack);
    // Whole samples per picture, rounded down: 22050 at 15 pictures a second gives 1470.
    const int soundPerFrame = recipe.soundRate / recipe.fps;
    // The tone waits here until it fills the encoder's frame.
    std::vector<std::int16_t> tone;
    std::int64_t tonePts = 0;
    // Sends the first `count` samples of the tone as one stereo frame, both channels alike, and
    // removes them from the buffer. Samples past the end of the tone are silence, which is how the
    // last frame gets padded.
    auto sendTone = [&](std::size_t count) {
        // Clears the frame's fields and gives up its buffer, which the encoder may still hold a
        // reference to; a new buffer is then taken for the new samples.
        av_frame_unref(w.frame);
        w.frame->format = w.audio->sample_fmt;
        w.frame->sample_rate = recipe.soundRate;
        av_channel_layout_copy(&w.frame->ch_layout, &w.audio->ch_layout);
        w.frame->nb_samples = static_cast<int>(count);
        int got = av_frame_get_buffer(w.frame, 0);
        if (got < 0) return got;
        for (std::size_t i = 0; i < count; ++i) {
            const std::int16_t v = i < tone.size() ? tone[i] : 0;
            // Planar encoders want a buffer for each channel, the others left and right samples in
            // turn, so sample i goes to places 2i and 2i + 1.
            if (w.audio->sample_fmt == AV_SAMPLE_FMT_S16P) {
                reinterpret_cast<std::int16_t*>(w.frame->data[0])[i] = v;
                reinterpret_cast<std::int16_t*>(w.frame->data[1])[i] = v;
            } else {
                reinterpret_cast<std::int16_t*>(w.frame->data[0])[2 * i] = v;
                reinterpret_cast<std::int16_t*>(w.frame->data[0])[2 * i + 1] = v;
            }
        }
        tone.erase(tone.begin(), tone.begin() + static_cast<std::ptrdiff_t>(std::min(count, tone.size())));
        w.frame->pts = tonePts;
        tonePts += static_cast<std::int64_t>(count);
        return w.Encode(w.audio, w.audioStream, w.frame);
    };
    // A frame size of 0 means the encoder takes any length, as PCM does, so each picture's sound
    // then goes out whole. Otherwise the frames have to be exactly this long.
    const std::size_t toneFrame = w.audio && w.audio->frame_size > 0 ? static_cast<std::size_t>(w.audio->frame_size)
                                                                     : static_cast<std::size_t>(soundPerFrame);
    for (int k = 0; k < recipe.frames; ++k) {
        // With framesPerColour 15, pictures 0 to 14 use the first colour and 15 to 29 the second.
        // The lower bound of 1 avoids dividing by zero.
        const std::uint32_t colour = MovieFrameColour(k / std::max(1, recipe.framesPerColour));
        const int barWidth = std::max(1, recipe.width / kBarWidthDivisor);
        // Spreads the bar's way over the whole movie so that it ends flush with the right edge. At
        // width 320 the bar is 40 wide, and over 45 pictures it goes from 0 through 140 at k = 22
        // to 280 at k = 44. A single picture has it at 0, which avoids dividing by zero.
        const int barLeft = recipe.frames > 1 ? (recipe.width - barWidth) * k / (recipe.frames - 1) : 0;
        for (int row = 0; row < rgbHeight; ++row) {
            for (int column = 0; column < rgbWidth; ++column) {
                // Clamping makes the added column or row repeat the last real one: at width 161,
                // column 161 is painted as x = 160.
                const int x = std::min(column, recipe.width - 1);
                const int y = std::min(row, recipe.height - 1);
                const bool bar = recipe.movingBar && x >= barLeft && x < barLeft + barWidth;
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(row) * static_cast<std::size_t>(rgbWidth) +
                                        static_cast<std::size_t>(column)) *
                                       3];
                // Depends only on position and picture number, so every run gives the same
                // pattern. The remainder is 0 to 95, which makes the grain -48 to 47.
                const int grain = recipe.textured ? (((x + 3 * k) ^ (y * 7 + k)) * 13 + x * y / 64) % 96 - 48 : 0;
                // Takes one colour byte and adds the grain. Without the clamp a sum would wrap:
                // 0xE0 + 47 is 271 and becomes 255, 0x20 - 48 is -16 and becomes 0.
                auto channel = [&](int shift) {
                    return static_cast<std::uint8_t>(
                        std::clamp(static_cast<int>((colour >> shift) & 0xFF) + grain, 0, 255));
                };
                p[0] = bar ? 0xFF : channel(16);
                p[1] = bar ? 0xFF : channel(8);
                p[2] = bar ? 0xFF : channel(0);
            }
        }
        av_frame_unref(w.frame);
        w.frame->format = w.video->pix_fmt;
        w.frame->width = recipe.width;
        w.frame->height = recipe.height;
        r = av_frame_get_buffer(w.frame, 0);
        if (r < 0) return fail("out of memory", r);
        const std::uint8_t* source[1] = {rgb.data()};
        const int sourceStride[1] = {rgbWidth * 3};
        // The stride is that of the widened rows, while the height stays the recipe's; the copied
        // last row lies just below the rows passed.
        sws_scale(w.scale, source, sourceStride, 0, recipe.height, w.frame->data, w.frame->linesize);
        w.frame->pts = k;
        w.frame->quality = w.video->global_quality;
        r = w.Encode(w.video, w.videoStream, w.frame);
        if (r < 0) return fail("cannot encode a picture", r);

        if (w.audio) {
            // The pitch changes with each picture, 330, 385, 440 and 495 Hz in turn, while t
            // counts on from the start of the movie.
            const double hz = 330.0 + 55.0 * (k % 4);
            for (int i = 0; i < soundPerFrame; ++i) {
                const double t = static_cast<double>(k * soundPerFrame + i) / recipe.soundRate;
                tone.push_back(static_cast<std::int16_t>(6000 * std::sin(2 * std::numbers::pi * hz * t)));
            }
            // One picture's sound may fill several encoder frames or none. With frames of 1000
            // samples, 2205 new ones send two and leave 205 waiting for the next picture.
            while (tone.size() >= toneFrame) {
                r = sendTone(toneFrame);
                if (r < 0) return fail("cannot encode the sound", r);
            }
        }
    }
    // The rest of the tone, padded with silence to a whole frame where the
    // encoder takes no shorter one.
    if (w.audio && !tone.empty()) {
        // An encoder with either capability takes the leftover at its true length; for the others
        // sendTone fills the frame up.
        const bool shortLast =
            (w.audio->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) != 0;
        r = sendTone(shortLast ? tone.size() : toneFrame);
        if (r < 0) return fail("cannot encode the sound", r);
    }
    // A nullptr frame makes an encoder give out the packets it held back. This has to come after
    // the last tone and before the trailer.
    r = w.Encode(w.video, w.videoStream, nullptr);
    if (r >= 0 && w.audio) r = w.Encode(w.audio, w.audioStream, nullptr);
    if (r < 0) return fail("cannot finish the streams", r);
    // Writes out packets still waiting to be interleaved and completes the AVI's index; the file
    // itself is closed when the Writer goes.
    r = av_write_trailer(w.format);
    if (r < 0) return fail("cannot finish the file", r);
    return true;
}

}  // namespace demo
