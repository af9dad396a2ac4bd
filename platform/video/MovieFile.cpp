/*
 * Decodes a movie's video frames one at a time. Open builds the demuxer, the decoder and the
 * working buffers, and gives out a movie only when all of them are ready. NextFrame then pulls
 * frames from the decoder, feeding it packets as it asks for them, and Convert changes the pixel
 * format, flips the rows and works out the time. They share the state in Impl, so calls must not
 * overlap.
 */
#include "platform/video/MovieFile.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {

struct MovieFile::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  bool draining = false;
  double frameSeconds = 1.0 / 25.0;
  long long decoded = 0;

  // Each call accepts null, so an Impl that Open abandons half built is released the same way as a
  // complete one.
  ~Impl() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

namespace {
std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}
}  // namespace

MovieFile::MovieFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  width_ = impl_->codec->width;
  height_ = impl_->codec->height;
}

MovieFile::~MovieFile() = default;

std::unique_ptr<MovieFile> MovieFile::Open(const std::filesystem::path& path, std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (int r = avformat_open_input(&impl->format, path.string().c_str(), nullptr, nullptr); r < 0) {
    error = ErrorText(r);
    return nullptr;
  }
  if (int r = avformat_find_stream_info(impl->format, nullptr); r < 0) {
    error = ErrorText(r);
    return nullptr;
  }
  const AVCodec* decoder = nullptr;
  impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (impl->stream < 0 || !decoder) {
    error = "no video stream";
    return nullptr;
  }
  AVStream* stream = impl->format->streams[impl->stream];
  impl->codec = avcodec_alloc_context3(decoder);
  if (!impl->codec || avcodec_parameters_to_context(impl->codec, stream->codecpar) < 0) {
    error = "the decoder cannot be set up";
    return nullptr;
  }
  if (int r = avcodec_open2(impl->codec, decoder, nullptr); r < 0) {
    error = ErrorText(r);
    return nullptr;
  }
  // Both sides must be positive before Convert sizes its buffers; the cap keeps a row at 8192 * 4
  // = 32768 bytes or less.
  if (impl->codec->width <= 0 || impl->codec->height <= 0 || impl->codec->width > 8192 || impl->codec->height > 8192) {
    error = "unsupported frame size";
    return nullptr;
  }
  const AVRational rate = av_guess_frame_rate(impl->format, stream, nullptr);
  // The inverse of the rate: 30000/1001 frames a second give 1001/30000, about 0.0334 seconds.
  // Without a usable rate the default of 1/25 stays.
  if (rate.num > 0 && rate.den > 0) impl->frameSeconds = av_q2d(av_inv_q(rate));
  impl->frame = av_frame_alloc();
  impl->packet = av_packet_alloc();
  if (!impl->frame || !impl->packet) {
    error = "out of memory";
    return nullptr;
  }
  return std::unique_ptr<MovieFile>(new MovieFile(std::move(impl)));
}

bool MovieFile::NextFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
  Impl& m = *impl_;
  while (true) {
    // The decoder is asked before it is fed, because one packet can yield several frames or none.
    const int got = avcodec_receive_frame(m.codec, m.frame);
    if (got == 0) return Convert(rgba, seconds);
    if (got == AVERROR_EOF) return false;
    if (got != AVERROR(EAGAIN)) return false;
    // After the flush no input is left to give, so a decoder that still asks for more ends the
    // movie.
    if (m.draining) return false;
    // The decoder wants more: the next packet of the video stream, or the end.
    bool fed = false;
    while (!fed) {
      const int read = av_read_frame(m.format, m.packet);
      if (read < 0) {
        m.draining = true;
        // The null packet starts the flush: frames the decoder still holds come out on the
        // following passes.
        avcodec_send_packet(m.codec, nullptr);
        fed = true;
        break;
      }
      if (m.packet->stream_index == m.stream) {
        avcodec_send_packet(m.codec, m.packet);  // a damaged packet is skipped
        fed = true;
      }
      av_packet_unref(m.packet);
    }
  }
}

bool MovieFile::Convert(std::vector<std::uint8_t>& rgba, double& seconds) {
  Impl& m = *impl_;
  // The buffers and the reported size were fixed at opening, so a frame of another size is turned
  // down.
  if (m.frame->width != width_ || m.frame->height != height_) {
    av_frame_unref(m.frame);
    return false;
  }
  m.scaler = sws_getCachedContext(m.scaler, width_, height_, static_cast<AVPixelFormat>(m.frame->format), width_,
                                  height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!m.scaler) {
    av_frame_unref(m.frame);
    return false;
  }
  const int stride = width_ * 4;
  std::vector<std::uint8_t> top(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_));
  std::uint8_t* planes[4] = {top.data(), nullptr, nullptr, nullptr};
  int strides[4] = {stride, 0, 0, 0};
  sws_scale(m.scaler, m.frame->data, m.frame->linesize, 0, height_, planes, strides);
  // Textures keep their rows from the bottom up.
  rgba.resize(top.size());
  // Row 0 of the result is the last decoded row: with a height of 3, the source rows are 2, 1, 0.
  for (int y = 0; y < height_; ++y) {
    std::memcpy(rgba.data() + static_cast<std::size_t>(y) * stride,
                top.data() + static_cast<std::size_t>(height_ - 1 - y) * stride, static_cast<std::size_t>(stride));
  }
  // Time comes from the count of converted frames, not from the stream's timestamps: at 25 a
  // second the third frame shows at 0.08.
  seconds = static_cast<double>(m.decoded++) * m.frameSeconds;
  av_frame_unref(m.frame);
  return true;
}

}  // namespace platform
