#include "recognition/recording_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace talvino::server {
namespace {

// The recorders' containers (demuxer names) and codecs (decoder names, then codec ids).
constexpr const char* kContainers = "matroska,webm,ogg,mov,mp4,m4a";
constexpr const char* kDecoders = "opus,libopus,aac,vorbis,libvorbis";
bool isRecorderCodec(AVCodecID id) {
  return id == AV_CODEC_ID_OPUS || id == AV_CODEC_ID_AAC || id == AV_CODEC_ID_VORBIS;
}
constexpr int kIoBufferBytes = 16 * 1024;

// The recording in memory, read and searched by the demuxer.
struct MemoryReader {
  std::string_view bytes;
  std::int64_t position = 0;
};

int readRecording(void* opaque, std::uint8_t* buffer, int size) {
  auto* reader = static_cast<MemoryReader*>(opaque);
  const auto left = static_cast<std::int64_t>(reader->bytes.size()) - reader->position;
  if (left <= 0) return AVERROR_EOF;
  const auto count = static_cast<int>(std::min<std::int64_t>(left, size));
  std::memcpy(buffer, reader->bytes.data() + reader->position, static_cast<std::size_t>(count));
  reader->position += count;
  return count;
}

// MP4 files may keep their index at the end: the demuxer seeks there and back.
std::int64_t seekRecording(void* opaque, std::int64_t offset, int whence) {
  auto* reader = static_cast<MemoryReader*>(opaque);
  const auto size = static_cast<std::int64_t>(reader->bytes.size());
  whence &= ~AVSEEK_FORCE;
  if (whence == AVSEEK_SIZE) return size;
  std::int64_t base;
  if (whence == SEEK_SET) {
    base = 0;
  } else if (whence == SEEK_CUR) {
    base = reader->position;
  } else if (whence == SEEK_END) {
    base = size;
  } else {
    return AVERROR(EINVAL);
  }
  if (offset < -base || offset > size - base) return AVERROR(EINVAL);
  reader->position = base + offset;
  return reader->position;
}

struct IoDeleter {
  void operator()(AVIOContext* io) const {
    av_freep(&io->buffer);  // the library may have replaced the buffer it was given
    avio_context_free(&io);
  }
};
struct FormatDeleter {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecDeleter {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct ResamplerDeleter {
  void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
struct PacketDeleter {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Decoded frames, converted to 16 kHz mono as they come. The converter is set up from the first
// frame, whose layout and rate are the real ones (a container's declaration may lack them).
class MonoConverter {
 public:
  bool add(const AVFrame& frame) {
    if (!resampler_ && !open(frame)) return false;
    if (frame.sample_rate != inputRate_ || frame.format != inputFormat_ ||
        frame.ch_layout.nb_channels != inputChannels_) {
      return false;  // a recorder never changes its format midway
    }
    return convert(const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
  }

  // The samples still held by the converter's filter.
  void finish() {
    if (resampler_) convert(nullptr, 0);
  }

  bool full() const { return samples_.size() >= kMaxSpeechSamples; }
  std::vector<float> take() {
    if (samples_.size() > kMaxSpeechSamples) samples_.resize(kMaxSpeechSamples);
    return std::move(samples_);
  }

 private:
  bool open(const AVFrame& frame) {
    AVChannelLayout input{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&input, frame.ch_layout.nb_channels);
    } else if (av_channel_layout_copy(&input, &frame.ch_layout) < 0) {
      return false;
    }
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* resampler = nullptr;
    const int status = swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_FLT, kSpeechRate, &input,
                                           static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    resampler_.reset(resampler);
    if (status < 0 || swr_init(resampler_.get()) < 0) {
      resampler_.reset();
      return false;
    }
    inputRate_ = frame.sample_rate;
    inputFormat_ = frame.format;
    inputChannels_ = frame.ch_layout.nb_channels;
    return true;
  }

  bool convert(const std::uint8_t** input, int count) {
    const int room = swr_get_out_samples(resampler_.get(), count);
    if (room < 0) return false;
    const std::size_t held = samples_.size();
    samples_.resize(held + static_cast<std::size_t>(room));
    auto* output = reinterpret_cast<std::uint8_t*>(samples_.data() + held);
    const int written = swr_convert(resampler_.get(), &output, room, input, count);
    samples_.resize(held + static_cast<std::size_t>(std::max(written, 0)));
    return written >= 0;
  }

  std::unique_ptr<SwrContext, ResamplerDeleter> resampler_;
  int inputRate_ = 0;
  int inputFormat_ = -1;
  int inputChannels_ = 0;
  std::vector<float> samples_;
};

// Hands every frame the decoder has ready to the converter; false when the converter refuses one.
bool drainFrames(AVCodecContext& codec, AVFrame& frame, MonoConverter& converter) {
  while (avcodec_receive_frame(&codec, &frame) == 0) {
    const bool kept = converter.add(frame);
    av_frame_unref(&frame);
    if (!kept) return false;
  }
  return true;
}

void quietLibraries() {
  // A broken upload is an answer to the client, not a line in the server's log.
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace

std::optional<std::vector<float>> decodeSpeech(std::string_view recording) {
  quietLibraries();
  if (recording.empty()) return std::nullopt;
  MemoryReader reader{recording};
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
  if (!buffer) return std::nullopt;
  std::unique_ptr<AVIOContext, IoDeleter> io(
      avio_alloc_context(buffer, kIoBufferBytes, 0, &reader, readRecording, nullptr, seekRecording));
  if (!io) {
    av_free(buffer);
    return std::nullopt;
  }

  AVFormatContext* opened = avformat_alloc_context();
  if (!opened) return std::nullopt;
  opened->pb = io.get();
  opened->format_whitelist = av_strdup(kContainers);
  opened->codec_whitelist = av_strdup(kDecoders);
  opened->protocol_whitelist = av_strdup("");  // nothing may be opened beside the recording
  // On failure the context is freed by the call.
  if (avformat_open_input(&opened, nullptr, nullptr, nullptr) < 0) return std::nullopt;
  // Declared after `io`, so closed before it.
  std::unique_ptr<AVFormatContext, FormatDeleter> format(opened);
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return std::nullopt;

  const AVCodec* decoder = nullptr;
  const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (stream < 0 || !decoder || !isRecorderCodec(decoder->id)) return std::nullopt;
  std::unique_ptr<AVCodecContext, CodecDeleter> codec(avcodec_alloc_context3(decoder));
  if (!codec) return std::nullopt;
  if (avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar) < 0) return std::nullopt;
  codec->pkt_timebase = format->streams[stream]->time_base;
  codec->thread_count = 1;  // a recognition worker decodes one recording at a time
  if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return std::nullopt;

  std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
  if (!packet || !frame) return std::nullopt;
  MonoConverter converter;
  bool decoding = true;
  while (decoding && !converter.full() && av_read_frame(format.get(), packet.get()) >= 0) {
    // A damaged packet is skipped, as a browser would: the rest of the recording still counts.
    if (packet->stream_index == stream && avcodec_send_packet(codec.get(), packet.get()) == 0) {
      decoding = drainFrames(*codec, *frame, converter);
    }
    av_packet_unref(packet.get());
  }
  if (decoding && !converter.full() && avcodec_send_packet(codec.get(), nullptr) == 0) {
    drainFrames(*codec, *frame, converter);
  }
  converter.finish();
  std::vector<float> samples = converter.take();
  if (samples.empty()) return std::nullopt;
  return samples;
}

}  // namespace talvino::server
