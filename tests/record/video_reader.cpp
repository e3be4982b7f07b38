/*
 * Decodes a media file from start to end and gathers what a test wants to compare: stream facts,
 * the picture count, the first picture as RGB and the sound as interleaved floats. readVideo first
 * opens the container and a decoder for the first picture stream and the first sound stream, and
 * works out how much sound comes before the pictures. It then feeds packets in file order to
 * decode, which passes frames on to keepFirst or keepSound, and at the end flushes both decoders.
 * A Reader owns the FFmpeg objects throughout and frees them on every way out.
 */
#include "video_reader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kRgbBytesPerPixel = 3;
// 1.0 in the 16.16 fixed point that swscale takes for contrast and saturation.
constexpr int kSwsOneFixed = 1 << 16;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kSecondsPerMinute = 60.0;

// The destructor may run at any stage of readVideo: the FFmpeg functions it calls accept pointers
// that are still null, so an early return needs no cleanup of its own.
struct Reader {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    // Set once before decoding, then counted down by keepSound as it drops samples.
    int64_t soundBeforePictures = 0; // sample frames decoded before the first picture's time
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ~Reader() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
    }
};

// A stream without a start time counts as starting at 0; the marker value itself, multiplied out,
// would give a huge negative time.
double startSeconds(const AVStream* stream) {
    return stream->start_time == AV_NOPTS_VALUE ? 0.0
                                                : stream->start_time * av_q2d(stream->time_base);
}

// From the stream's start to its end: an MP4 says how long each stream lasts, a Matroska file
// where each one ends ("DURATION", hh:mm:ss.fraction).
double seconds(const AVStream* stream) {
    // Durations count in the stream's time base: 44100 units of 1/44100 s make 1.0.
    if (stream->duration != AV_NOPTS_VALUE) return stream->duration * av_q2d(stream->time_base);
    const AVDictionaryEntry* end = av_dict_get(stream->metadata, "DURATION", nullptr, 0);
    int hours = 0, minutes = 0;
    double rest = 0.0;
    if (!end || std::sscanf(end->value, "%d:%d:%lf", &hours, &minutes, &rest) != 3) return 0.0;
    // The tag gives an end time, so the start comes off: "00:01:02.500" with a start of 0.5 gives
    // 60 + 2.5 - 0.5 = 62 seconds. A missing or malformed tag has already given 0.
    return hours * kSecondsPerHour + minutes * kSecondsPerMinute + rest - startSeconds(stream);
}

// Null when there is no decoder or it does not open, as avcodec_free_context also clears the
// pointer. The caller owns the result.
AVCodecContext* openDecoder(const AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, stream->codecpar);
    if (avcodec_open2(context, codec, nullptr) < 0) avcodec_free_context(&context);
    return context;
}

// The picture as RGB, with the colours its stream says it holds.
void keepFirst(const AVFrame* frame, VideoContents& contents) {
    // Source and target have the same size, so only the pixel format changes.
    SwsContext* scaler = sws_getContext(
        frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
        frame->height, AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr);
    // Frames that do not name BT.709, including those that name nothing, are converted with
    // swscale's default coefficients.
    const int space = frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
    // The source range follows the frame, full for JPEG range and limited otherwise; the RGB side
    // is always full range, so black comes out as 0 and white as 255.
    sws_setColorspaceDetails(scaler, sws_getCoefficients(space),
                             frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, kSwsOneFixed, kSwsOneFixed);
    contents.first.assign(static_cast<size_t>(frame->width) * frame->height * kRgbBytesPerPixel, 0);
    uint8_t* planes[] = {contents.first.data()};
    // Rows are packed without padding, so a picture 400 wide takes 1200 bytes a row.
    const int strides[] = {frame->width * kRgbBytesPerPixel};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(scaler);
}

// Drops the first `skip` sample frames across as many calls as it takes, then interleaves the
// channel planes. With 1500 to skip and frames of 1024, the first call drops all 1024 and leaves
// 476; the second drops those and keeps 548.
void keepSound(const AVFrame* frame, int64_t& skip, VideoContents& contents) {
    const int channels = frame->ch_layout.nb_channels;
    const int skipped = static_cast<int>(std::min<int64_t>(skip, frame->nb_samples));
    skip -= skipped;
    for (int i = skipped; i < frame->nb_samples; ++i)
        for (int channel = 0; channel < channels; ++channel)
            contents.sound.push_back(reinterpret_cast<const float*>(frame->data[channel])[i]);
}

// Sends a packet (null: the end) and takes every frame the decoder gives back.
bool decode(Reader& reader, AVCodecContext* decoder, const AVPacket* packet,
            VideoContents& contents) {
    if (avcodec_send_packet(decoder, packet) < 0) return false;
    // One packet may yield no frame or several; taking them all leaves the decoder ready to accept
    // the next packet.
    while (avcodec_receive_frame(decoder, reader.frame) == 0) {
        if (decoder == reader.video) {
            // Every picture is counted, but only the first is converted and kept.
            if (contents.pictures++ == 0) keepFirst(reader.frame, contents);
        } else if (reader.frame->format == AV_SAMPLE_FMT_FLTP) {
            // keepSound reads each channel from its own plane as floats, so only planar float
            // frames may reach it.
            keepSound(reader.frame, reader.soundBeforePictures, contents);
        }
    }
    return true;
}

} // namespace

// Pass a fresh `contents`: the picture count and the sound are added to what is there. After a
// failure it may be partly filled.
bool readVideo(const std::string& path, VideoContents& contents, std::string& error) {
    Reader reader;
    if (avformat_open_input(&reader.format, path.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(reader.format, nullptr) < 0) {
        error = "cannot open " + path;
        return false;
    }
    contents.streams = static_cast<int>(reader.format->nb_streams);
    for (unsigned i = 0; i < reader.format->nb_streams; ++i) {
        const AVStream* stream = reader.format->streams[i];
        const AVCodecParameters* parameters = stream->codecpar;
        // Later streams of the same kind are counted in `streams` but neither described nor
        // decoded.
        if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && reader.videoIndex < 0) {
            reader.videoIndex = static_cast<int>(i);
            reader.video = openDecoder(stream);
            contents.videoCodec = avcodec_get_name(parameters->codec_id);
            const char* format =
                av_get_pix_fmt_name(static_cast<AVPixelFormat>(parameters->format));
            // The name is null for an unknown format, and a std::string must not be assigned from
            // null.
            contents.pixelFormat = format ? format : "";
            contents.width = parameters->width;
            contents.height = parameters->height;
            contents.fps = av_q2d(stream->avg_frame_rate);
            contents.videoSeconds = seconds(stream);
        } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO && reader.audioIndex < 0) {
            reader.audioIndex = static_cast<int>(i);
            reader.audio = openDecoder(stream);
            contents.audioCodec = avcodec_get_name(parameters->codec_id);
            contents.channels = parameters->ch_layout.nb_channels;
            contents.rate = parameters->sample_rate;
            contents.audioSeconds = seconds(stream);
        }
    }
    // the sound is kept from the first picture's time on
    if (reader.videoIndex >= 0 && reader.audioIndex >= 0) {
        const double early = startSeconds(reader.format->streams[reader.videoIndex]) -
                             startSeconds(reader.format->streams[reader.audioIndex]);
        // Pictures starting 0.023 s after the sound skip 0.023 * 44100, rounded to 1014 sample
        // frames. Sound that starts later than the pictures skips none.
        reader.soundBeforePictures = std::llround(std::max(early, 0.0) * contents.rate);
    }
    // A stream that is absent is no error; one that is present but has no working decoder is.
    if ((reader.videoIndex >= 0 && !reader.video) || (reader.audioIndex >= 0 && !reader.audio)) {
        error = "no decoder for a stream of " + path;
        return false;
    }
    while (av_read_frame(reader.format, reader.packet) >= 0) {
        // Packets of other streams get no decoder and are passed over.
        AVCodecContext* decoder = reader.packet->stream_index == reader.videoIndex   ? reader.video
                                  : reader.packet->stream_index == reader.audioIndex ? reader.audio
                                                                                     : nullptr;
        const bool decoded = !decoder || decode(reader, decoder, reader.packet, contents);
        // The packet is reused for each read, so its data is released before either outcome is
        // acted on.
        av_packet_unref(reader.packet);
        if (!decoded) {
            error = "cannot decode " + path;
            return false;
        }
    }
    // Decoders can hold frames back until they are told the input has ended; without this flush
    // the last pictures or sound could be missing.
    for (AVCodecContext* decoder : {reader.video, reader.audio})
        if (decoder) decode(reader, decoder, nullptr, contents);
    return true;
}
