// The splash movie: nothing without a path; a clip made here plays frame by frame
// before the first scene; a broken file is logged and skipped.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include "content/scenes/wyn/SplashMovie.h"
#include "engine/core/Time.h"
#include "platform/video/MovieFile.h"
#include "tests/content/scenes/SceneFlowFixture.h"

namespace content::wyn {
namespace {

// A folder of its own for the clip, removed afterwards.
struct Folder {
  // The object's address is part of the name, so two Folder objects alive in the same process get
  // different directories.
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("laneshift-splash-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() { std::filesystem::remove_all(path); }
};

// Writes a tiny MPEG-4 clip: `frames` frames of 64 x 48 at 10 fps, red turning blue.
bool WriteClip(const std::string& path, int frames) {
  AVFormatContext* format = nullptr;
  // The container is chosen by the name "avi", not by the file's extension.
  if (avformat_alloc_output_context2(&format, nullptr, "avi", path.c_str()) < 0 || !format) return false;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  // Without an encoder both pointers stay null, ok becomes false and control still reaches the
  // cleanup at the end.
  AVStream* stream = codec ? avformat_new_stream(format, nullptr) : nullptr;
  AVCodecContext* ctx = codec ? avcodec_alloc_context3(codec) : nullptr;
  bool ok = stream && ctx;
  if (ok) {
    ctx->width = 64;
    ctx->height = 48;
    ctx->time_base = AVRational{1, 10};
    ctx->framerate = AVRational{10, 1};
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    // A group size of 1 makes each frame a key frame, decodable without its neighbours.
    ctx->gop_size = 1;
    ctx->bit_rate = 400000;
    // The flag has to be set before the encoder is opened, since opening decides where the codec
    // headers go.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The parameters are copied after opening, because the encoder fills some of them in only
    // then.
    ok = avcodec_open2(ctx, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, ctx) >= 0;
    stream->time_base = ctx->time_base;
  }
  ok = ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  // One frame sent may yield no packet or several, so this takes packets until the encoder has
  // none ready. Writing the header may have changed the stream's time base, hence the rescaling.
  // The write call takes over the packet's data and leaves it blank for reuse.
  auto drain = [&] {
    while (avcodec_receive_packet(ctx, packet) == 0) {
      av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(format, packet);
    }
  };
  if (ok) {
    frame->format = ctx->pix_fmt;
    frame->width = ctx->width;
    frame->height = ctx->height;
    ok = av_frame_get_buffer(frame, 0) >= 0;
    for (int i = 0; ok && i < frames; ++i) {
      // The encoder may still hold the buffer of the previous frame; this gives the frame its own
      // copy before it is overwritten.
      av_frame_make_writable(frame);
      // Red (Y 81, U 90, V 240) at first, blue (Y 41, U 240, V 110) at the end.
      const bool red = i < frames / 2;
      // Rows are addressed through linesize, which may be larger than the 64 visible bytes because
      // of alignment.
      for (int y = 0; y < ctx->height; ++y) std::memset(frame->data[0] + y * frame->linesize[0], red ? 81 : 41, ctx->width);
      // In YUV 4:2:0 the two colour planes have half the width and height, here 32 x 24.
      for (int y = 0; y < ctx->height / 2; ++y) {
        std::memset(frame->data[1] + y * frame->linesize[1], red ? 90 : 240, ctx->width / 2);
        std::memset(frame->data[2] + y * frame->linesize[2], red ? 240 : 110, ctx->width / 2);
      }
      // Timestamps count in units of 1/10 second, so frame 5 is due at 0.5 s.
      frame->pts = i;
      ok = avcodec_send_frame(ctx, frame) >= 0;
      drain();
    }
    // A null frame tells the encoder to flush. The packets it held back must be written before the
    // trailer closes the file.
    avcodec_send_frame(ctx, nullptr);
    drain();
    av_write_trailer(format);
  }
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&ctx);
  // The output file is closed before the format context that points to it is freed.
  if (format && format->pb) avio_closep(&format->pb);
  avformat_free_context(format);
  return ok;
}

TEST(SplashMovieTest, AClipPlaysFrameByFrameBeforeTheFirstSceneAndAnEmptyPathPlaysNothing) {
  {
    test::SceneFlow flow;
    EXPECT_EQ(SplashMovie::LastFrameCount(), 0);
    EXPECT_EQ(flow.Active(), "InitScene");
  }
  // Declared before the movie and the flow, the folder is destroyed after them.
  Folder folder;
  const std::string clip = (folder.path / "splash.avi").string();
  ASSERT_TRUE(WriteClip(clip, 6));

  std::string error;
  auto movie = platform::MovieFile::Open(clip, error);
  ASSERT_NE(movie, nullptr) << error;
  EXPECT_EQ(movie->Width(), 64);
  std::vector<std::uint8_t> rgba;
  double at = -1.0;
  ASSERT_TRUE(movie->NextFrame(rgba, at));
  EXPECT_EQ(at, 0.0);
  ASSERT_EQ(rgba.size(), 64u * 48u * 4u);
  // The pixel at row 24, column 32 starts at byte (24 * 64 + 32) * 4 = 6272; its blue value is two
  // bytes further.
  const std::size_t middle = (24u * 64u + 32u) * 4u;
  EXPECT_GT(rgba[middle], 180);  // red
  EXPECT_LT(rgba[middle + 2], 80);

  test::SceneFlow flow({"InitScene", "First", "Second"},
                       R"({"first_scene_name": "First", "transition_duration": 0, "splash_video_path": ")" + clip + R"("})");
  // No step comes between the constructor and this check, so the whole movie has run by the time
  // the flow is built.
  EXPECT_EQ(SplashMovie::LastFrameCount(), 6);
  EXPECT_EQ(flow.Active(), "InitScene") << "the first scene follows the movie";
  EXPECT_EQ(engine::GameObject::Find("SplashMovie"), nullptr);
  // The sixth frame is due at 5 / 10 = 0.5 s, which is why the bound is not 0.6.
  EXPECT_GE(engine::Time::RealtimeSinceStartup(), 0.5) << "six frames at 10 fps";
}

TEST(SplashMovieTest, ABrokenMovieIsLoggedAndSkipped) {
  Folder folder;
  const auto broken = folder.path / "broken.avi";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // flow opens the file.
  std::ofstream(broken) << "not a movie";
  test::SceneFlow flow({"InitScene", "First"}, R"({"first_scene_name": "First", "splash_video_path": ")" +
                                                   broken.string() + R"("})");
  EXPECT_EQ(SplashMovie::LastFrameCount(), 0);
  EXPECT_TRUE(flow.t.HasLog("cannot be played", engine::LogType::Error));
  EXPECT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(flow.Active(), "First");
}

}  // namespace
}  // namespace content::wyn
