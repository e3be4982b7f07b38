/*
 * Turns RGB pictures and 16-bit sound into a muxed video file through FFmpeg. open() sets up the
 * picture encoder, scaler and output file, addSound() may then add a second stream, and the first
 * write or finish() puts out the header, after which the set of streams is fixed. Pictures go
 * through the scaler and sound through a one-frame buffer, then both meet in encode(), which
 * stamps packets and hands them to the muxer. finish() drains the encoders and renames the file,
 * while every other way out ends in abandon(), which deletes it.
 */
#include "app/video_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Added to the full path, so the part file lies in the same directory and the final rename does
// not have to move data between directories.
constexpr const char* kPartSuffix = ".part";
// libavformat opens names through its protocols: this one takes the rest as a plain path,
// whatever colons it holds.
constexpr const char* kFileProtocol = "file:";
constexpr int kRgbBytesPerPixel = 3;
constexpr int kSoundBitsPerChannel = 96000;
constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr int kSwsOneFixed = 1 << 16; // brightness 0, contrast and saturation 1
constexpr int kFullRange = 1;
constexpr int kVideoRange = 0;

// av_strerror fills the buffer with a generic text even for a code it does not know, so the result
// can be used without a check.
std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

// After a successful finish() partCreated_ is false, so this frees nothing twice and leaves the
// finished file alone.
VideoFile::~VideoFile() { abandon(); }

// Returns false so that callers can store the reason and leave in one statement.
bool VideoFile::fail(const std::string& why) {
    error_ = why;
    return false;
}

// Names the path the caller asked for, not the .part file that is really being written.
bool VideoFile::failWriting(int code) {
    return fail("Cannot write " + path_ + ": " + avError(code));
}

bool VideoFile::open(const std::string& path, const VideoSettings& settings) {
    // Must run before partPath_ changes: it deletes the unfinished file of an earlier open() by
    // that name.
    abandon();
    error_.clear();
    path_ = path;
    partPath_ = path + kPartSuffix;
    // the encoders' notes would break the progress line; their errors come back as codes
    av_log_set_level(AV_LOG_ERROR);
    // create() may stop halfway with some members set; abandon() copes with any such state because
    // release() accepts null pointers.
    if (create(settings)) return true;
    abandon();
    return false;
}

bool VideoFile::create(const VideoSettings& settings) {
    const std::string& path = path_;
    const char* container = videoContainerFor(path);
    if (!container) return fail(path + " is no .mp4 or .mkv file");
    std::error_code ignored;
    // Caught here because the rename in finish() would otherwise fail only after the whole video
    // was encoded. A path that does not exist yet passes.
    if (std::filesystem::is_directory(path, ignored)) return fail(path + " is a directory");
    const AVCodec* codec = avcodec_find_encoder_by_name(settings.videoEncoder.c_str());
    if (!codec)
        return fail("This FFmpeg has no " + settings.videoEncoder +
                    " encoder: install libavcodec "
                    "with H.264 (libx264)");

    const std::string url = kFileProtocol + partPath_;
    // The container is named outright, since the url ends in .part and FFmpeg could not guess the
    // format from it.
    if (avformat_alloc_output_context2(&format_, nullptr, container, url.c_str()) < 0)
        return fail("This FFmpeg cannot write " + std::string(container) + " files");
    video_ = avcodec_alloc_context3(codec);
    video_->width = settings.width;
    video_->height = settings.height;
    // One tick is one picture, so a picture's number serves as its timestamp: at 25 fps picture 50
    // stands at 2 s.
    video_->time_base = {1, settings.fps};
    video_->framerate = {settings.fps, 1};
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    // These four only label the stream. The scaler is set to the same matrix and range below, and
    // the two must change together or players show wrong colours.
    video_->color_range = AVCOL_RANGE_MPEG;
    video_->colorspace = AVCOL_SPC_BT709;
    video_->color_primaries = AVCOL_PRI_BT709;
    video_->color_trc = AVCOL_TRC_BT709;
    // Such containers keep the codec's setup data in the file header instead of the stream. The
    // flag counts only if set before avcodec_open2.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", settings.preset.c_str(), 0);
    av_dict_set_int(&options, "crf", settings.crf, 0);
    const int opened = avcodec_open2(video_, codec, &options);
    // avcodec_open2 leaves options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (opened < 0)
        return fail("The " + settings.videoEncoder +
                    " encoder refused the picture: " + avError(opened));
    videoStream_ = avformat_new_stream(format_, nullptr);
    // Copied after the encoder is opened, as only then are its parameters, setup data included,
    // complete.
    avcodec_parameters_from_context(videoStream_->codecpar, video_);
    videoStream_->time_base = video_->time_base;

    picture_ = av_frame_alloc();
    picture_->format = video_->pix_fmt;
    picture_->width = settings.width;
    picture_->height = settings.height;
    packet_ = av_packet_alloc();
    // Source and target have the same size, so only the pixel format changes.
    scaler_ =
        sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGB24, settings.width,
                       settings.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!picture_ || !packet_ || !scaler_ || av_frame_get_buffer(picture_, 0) < 0)
        return fail("Out of memory for a " + std::to_string(settings.width) + "x" +
                    std::to_string(settings.height) + " video");
    // Full-range RGB goes in and video-range BT.709 comes out, matching the labels set on the
    // encoder. The last three values are brightness, contrast and saturation, where 1 << 16 stands
    // for 1.0.
    sws_setColorspaceDetails(scaler_, sws_getCoefficients(SWS_CS_DEFAULT), kFullRange,
                             sws_getCoefficients(SWS_CS_ITU709), kVideoRange, 0, kSwsOneFixed,
                             kSwsOneFixed);

    // Comes last, and partCreated_ is set only once it succeeds, so an earlier failure never makes
    // abandon() delete a .part file this object did not create.
    const int created = avio_open(&format_->pb, url.c_str(), AVIO_FLAG_WRITE);
    if (created < 0) return failWriting(created);
    partCreated_ = true;
    return true;
}

bool VideoFile::addSound(int channels, int rate) {
    // The muxer takes no new streams once its header is written, which startFile() records in
    // started_.
    if (!isOpen() || started_) return fail("The sound track comes before the first picture");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return fail("This FFmpeg has no AAC encoder");
    audio_ = avcodec_alloc_context3(codec);
    audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio_->sample_rate = rate;
    av_channel_layout_default(&audio_->ch_layout, channels);
    // Grows with the channels: stereo gets 2 x 96000 = 192000 bits per second.
    audio_->bit_rate = static_cast<int64_t>(kSoundBitsPerChannel) * channels;
    audio_->time_base = {1, rate};
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(audio_, codec, nullptr);
    if (opened < 0) return fail("The AAC encoder refused the sound: " + avError(opened));
    audioStream_ = avformat_new_stream(format_, nullptr);
    avcodec_parameters_from_context(audioStream_->codecpar, audio_);
    audioStream_->time_base = audio_->time_base;
    sound_ = av_frame_alloc();
    sound_->format = audio_->sample_fmt;
    sound_->sample_rate = rate;
    // The encoder sets frame_size when it is opened. This full size fixes the buffer's capacity,
    // which writeSound() fills up to.
    sound_->nb_samples = audio_->frame_size;
    av_channel_layout_copy(&sound_->ch_layout, &audio_->ch_layout);
    if (av_frame_get_buffer(sound_, 0) < 0) return fail("Out of memory for the sound");
    return true;
}

// Called by both writers and finish(), and does its work once. Waiting until then leaves room for
// addSound() after open().
bool VideoFile::startFile() {
    if (started_) return true;
    if (!isOpen()) return fail("No video file is open");
    AVDictionary* options = nullptr;
    // the index goes in front once the pictures are written (MP4 only)
    if (std::strcmp(format_->oformat->name, "mp4") == 0)
        av_dict_set(&options, "movflags", "+faststart", 0);
    const int written = avformat_write_header(format_, &options);
    av_dict_free(&options);
    if (written < 0) return failWriting(written);
    started_ = true;
    return true;
}

// Sends one frame and writes out every packet that is ready, which may be none or several. A null
// frame tells the encoder to drain: it then yields what it held back until AVERROR_EOF.
bool VideoFile::encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    int result = avcodec_send_frame(codec, frame);
    if (result < 0) return fail("The encoder failed: " + avError(result));
    for (;;) {
        result = avcodec_receive_packet(codec, packet_);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return fail("The encoder failed: " + avError(result));
        // a picture lasts one frame, the last one too (the encoder leaves that unsaid)
        if (codec == video_) packet_->duration = 1;
        // The muxer may choose its own stream time base when the header is written. With 1/12800,
        // for example, picture 50 at 25 fps becomes 25600.
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // Takes over the packet's data and leaves packet_ blank, so the next turn can reuse it
        // without an unref. It also orders the packets of both streams by time.
        result = av_interleaved_write_frame(format_, packet_);
        if (result < 0) return failWriting(result);
    }
}

bool VideoFile::writePicture(const uint8_t* rgb) {
    if (!startFile()) return false;
    // The encoder may still hold the previous picture's buffer; this gives picture_ a fresh one in
    // that case, so the held picture is not overwritten.
    if (av_frame_make_writable(picture_) < 0) return fail("Out of memory for a picture");
    const uint8_t* const planes[] = {rgb};
    // Rows are packed without padding: a width of 640 means 1920 bytes a row.
    const int strides[] = {video_->width * kRgbBytesPerPixel};
    sws_scale(scaler_, planes, strides, 0, video_->height, picture_->data, picture_->linesize);
    picture_->pts = pictures_++;
    return encode(video_, videoStream_, picture_);
}

// Sends what sound_ holds and empties it. soundTime_ counts sample frames in units of 1/rate, so
// each frame starts where the last one ended.
bool VideoFile::encodeSoundFrame(int samples) {
    sound_->nb_samples = samples;
    sound_->pts = soundTime_;
    soundTime_ += samples;
    soundFill_ = 0;
    return encode(audio_, audioStream_, sound_);
}

bool VideoFile::writeSound(const uint8_t* samples, int64_t frames) {
    if (!audio_) return fail("No sound track to write to");
    if (!startFile()) return false;
    const int channels = audio_->ch_layout.nb_channels;
    while (frames > 0) {
        // Needed only when a new frame begins, since the encoder can share the buffer only after a
        // frame was sent.
        if (soundFill_ == 0 && av_frame_make_writable(sound_) < 0)
            return fail("Out of memory for the sound");
        // Fills up the current frame at most. With a frame size of 1024, 1000 waiting and 100
        // given, 24 complete the frame and 76 start the next.
        const int64_t take = std::min<int64_t>(frames, audio_->frame_size - soundFill_);
        for (int64_t i = 0; i < take; ++i) {
            for (int channel = 0; channel < channels; ++channel, samples += 2) {
                // Joins low and high byte, and the cast restores the sign: bytes 00 80 give
                // -32768, scaled to -1.0. Each channel goes to its own plane, as the encoder's
                // planar float format wants.
                const auto sample = static_cast<int16_t>(samples[0] | samples[1] << 8);
                reinterpret_cast<float*>(sound_->data[channel])[soundFill_ + i] =
                    sample * kSampleScale;
            }
        }
        soundFill_ += static_cast<int>(take);
        frames -= take;
        if (soundFill_ == audio_->frame_size && !encodeSoundFrame(soundFill_)) return false;
    }
    return true;
}

bool VideoFile::finish() {
    // Writes the header even when no picture or sound came before.
    if (!startFile()) return false;
    // the last sound frame may be short
    if (audio_ && soundFill_ > 0 && !encodeSoundFrame(soundFill_)) return false;
    // Both encoders are drained before the trailer, which must follow the last packet.
    if (audio_ && !encode(audio_, audioStream_, nullptr)) return false;
    if (!encode(video_, videoStream_, nullptr)) return false;
    const int ended = av_write_trailer(format_);
    if (ended < 0) return failWriting(ended);
    // Closing flushes buffered bytes, so a write error can still show here, before the file gets
    // its final name. It also nulls pb, so release() does not close it again.
    const int closed = avio_closep(&format_->pb);
    if (closed < 0) return failWriting(closed);
    std::error_code renamed;
    std::filesystem::rename(partPath_, path_, renamed);
    if (renamed) return fail("Cannot name " + path_ + ": " + renamed.message());
    // Cleared only after the rename: if any step above fails, abandon() still removes the part
    // file.
    partCreated_ = false;
    release();
    return true;
}

void VideoFile::abandon() {
    // Closes the file first, as some systems refuse to delete an open one.
    release();
    std::error_code ignored;
    if (partCreated_) std::filesystem::remove(partPath_, ignored);
    partCreated_ = false;
}

// Brings the object back to its unopened state but keeps the paths, the error and partCreated_,
// which abandon() still needs.
void VideoFile::release() {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&picture_);
    av_frame_free(&sound_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    // avformat_free_context does not close the output, so this has to come before it.
    if (format_ && format_->pb) avio_closep(&format_->pb);
    avformat_free_context(format_);
    format_ = nullptr;
    // The streams belong to format_ and went with it, so the pointers are only cleared.
    videoStream_ = audioStream_ = nullptr;
    started_ = false;
    pictures_ = soundTime_ = 0;
    soundFill_ = 0;
}
