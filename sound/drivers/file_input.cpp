/*
 * Gives the library's stream reader an input backed by a C file. open stores the FILE pointer in
 * the form's inputFile, the other operations fetch it from there, and close clears it again.
 */
#include "sound/drivers/file_input.h"
#include "sound/failure.h"

#include <cstdio>
#include <string>

namespace {

std::FILE* fileOf(StreamForm* form) { return static_cast<std::FILE*>(form->inputFile); }

int open(StreamForm* form, const char* source, int position) {
    // Works on a copy, so the caller's string keeps its backslashes.
    std::string path = source ? source : "";
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return orvlFail(ORVL_INPUT_FAILED, "File %s not found.", path.c_str());
    form->inputFile = file;
    if (std::fseek(file, position, SEEK_SET) != 0) {
        return orvlFail(ORVL_INPUT_FAILED, "Can't find position %ld in file %s.",
                        static_cast<long>(position), path.c_str());
    }
    form->inputPosition = position;
    return 0;
}

int read(StreamForm* form, void* destination, int length) {
    std::FILE* file = fileOf(form);
    if (!file || length < 0) return -1;
    size_t count = std::fread(destination, 1, length, file);
    // A read cut short by an error still returns the bytes it got; -1 comes when nothing was read.
    // A plain end of file gives 0.
    if (count == 0 && std::ferror(file)) return -1;
    return static_cast<int>(count);
}

// The origin goes straight to fseek, and offsets count from the file's real start, not from the
// position given to open.
int seek(StreamForm* form, int offset, int origin) {
    std::FILE* file = fileOf(form);
    if (!file || std::fseek(file, offset, origin) != 0) {
        return orvlFail(ORVL_INPUT_FAILED, "Can't find position %ld in file.",
                        static_cast<long>(offset));
    }
    return 0;
}

int size(StreamForm* form) {
    std::FILE* file = fileOf(form);
    // Measures by going to the end, so the old position is kept here and restored below. The
    // result is the whole file's size, and outside fatal mode a failure gives 0.
    long here = file ? std::ftell(file) : -1;
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return orvlFail(0, "Can't perform lseek.");
    }
    long end = std::ftell(file);
    if (end < 0 || std::fseek(file, here, SEEK_SET) != 0)
        return orvlFail(0, "Can't perform lseek.");
    return static_cast<int>(end);
}

int close(StreamForm* form) {
    if (std::FILE* file = fileOf(form)) std::fclose(file);
    // Clearing the pointer makes a second close do nothing and later reads fail with -1.
    form->inputFile = nullptr;
    return 0;
}

} // namespace

const InputDriver orvlFileInput = {"File Input Driver v1.02", open, read, seek, size, close};
