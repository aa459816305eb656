#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

#include "engine/image/ImageCodec.h"

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// setjmp point of the running call. Only C structs and trivially destructible locals live in the
// frames between that point and the jump, so no destructor is skipped.
namespace engine::image_codec {
namespace {

struct ErrorState {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

ErrorState& errorState(j_common_ptr cinfo) {
    return *static_cast<ErrorState*>(cinfo->client_data);
}

[[noreturn]] void failJpeg(j_common_ptr cinfo) {
    ErrorState& state = errorState(cinfo);
    (*cinfo->err->format_message)(cinfo, state.message);
    std::longjmp(state.jump, 1);
}

// Warnings are tolerated (many files carry harmless extra bytes) except a premature end of data,
// which libjpeg would otherwise paper over with grey rows.
void onJpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) failJpeg(cinfo);
    cinfo->err->num_warnings++;
}

// Works for both jpeg_compress_struct and jpeg_decompress_struct, which share these fields.
template <typename CodecInfo>
void installErrorHandler(ErrorState& state, CodecInfo& cinfo) {
    cinfo.err = jpeg_std_error(&state.manager);
    state.manager.error_exit = failJpeg;
    state.manager.emit_message = onJpegMessage;
    cinfo.client_data = &state;
}

struct DecodeJob {
    const uint8_t* data;
    size_t length;
    int maxDimension;
    DecodedPixels* out;
    const char* failure = nullptr;
};

// Returns false with state.message or job.failure set.
bool runDecode(DecodeJob& job, ErrorState& state) {
    jpeg_decompress_struct cinfo;
    installErrorHandler(state, cinfo);
    if (setjmp(state.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, job.data, static_cast<unsigned long>(job.length));
    jpeg_read_header(&cinfo, TRUE);
    const auto maxSide = static_cast<JDIMENSION>(job.maxDimension);
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > maxSide ||
        cinfo.image_height > maxSide) {
        job.failure = "image size is out of range";
    } else if (cinfo.jpeg_color_space != JCS_GRAYSCALE && cinfo.jpeg_color_space != JCS_YCbCr &&
               cinfo.jpeg_color_space != JCS_RGB) {
        job.failure = "unsupported colour space (CMYK or YCCK)";
    }
    if (job.failure) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const size_t stride = static_cast<size_t>(cinfo.output_width) * 4;
    job.out->rgba.assign(stride * cinfo.output_height, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = job.out->rgba.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    job.out->width = static_cast<int>(cinfo.output_width);
    job.out->height = static_cast<int>(cinfo.output_height);
    job.out->hasAlpha = false;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct EncodeJob {
    const uint8_t* rgba;
    int width;
    int height;
    int quality;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool runEncode(EncodeJob& job, ErrorState& state) {
    jpeg_compress_struct cinfo;
    installErrorHandler(state, cinfo);
    if (setjmp(state.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &job.buffer, &job.size);
    cinfo.image_width = static_cast<JDIMENSION>(job.width);
    cinfo.image_height = static_cast<JDIMENSION>(job.height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, job.quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = static_cast<size_t>(job.width) * 4;
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg only reads the rows; its API just lacks const.
        JSAMPROW row = const_cast<uint8_t*>(job.rgba + stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool isJpeg(const uint8_t* data, size_t length) {
    return data && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool decodeJpeg(const uint8_t* data, size_t length, int maxDimension, DecodedPixels& out,
                std::string& error) {
    ErrorState state;
    DecodeJob job{data, length, maxDimension, &out};
    if (runDecode(job, state)) return true;
    error = job.failure ? job.failure : state.message;
    out = DecodedPixels();
    return false;
}

bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out,
                std::string& error) {
    ErrorState state;
    EncodeJob job{rgba, width, height, quality};
    const bool ok = runEncode(job, state);
    if (ok)
        out.assign(job.buffer, job.buffer + job.size);
    else
        error = state.message;
    // The memory destination allocates with malloc and leaves freeing to the caller.
    std::free(job.buffer);
    return ok;
}

}  // namespace engine::image_codec
