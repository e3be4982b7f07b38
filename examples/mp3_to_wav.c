/* mp3_to_wav IN OUT.wav: decodes an MPEG audio stream (Layer I, II or III) into a WAV file
 * through the Orvalis sound library, as any program would use it: the library's disk driver
 * writes the file while its stream player is polled until the stream is played out.
 *
 * Built against an installed liborvalis with pkg-config:
 *     cc mp3_to_wav.c $(pkg-config --cflags --libs orvalis) -o mp3_to_wav
 * or with CMake, through this folder's CMakeLists.txt (find_package(Orvalis)). */
#include <orvalis.h>

#include <stdio.h>
#include <stdlib.h>

/* Bytes of compressed stream and of sound the player keeps in hand at a time. */
enum { STREAM_BUFFER_SIZE = 45000 };

/* The library reports every failure here (fatal mode) and does not go on after it. */
static void fail(const char* message) {
    fprintf(stderr, "mp3_to_wav: %s\n", message);
    exit(1);
}

int main(int argc, char** argv) {
    int channels = 0, rate = 0, bits = 0;
    if (argc != 3) {
        fprintf(stderr, "usage: mp3_to_wav IN OUT.wav\n");
        return 2;
    }
    ORVL_SetErrorHandler(fail);
    ORVL_Init(ORVL_FLAG_FATAL);
    /* The WAV file writer instead of the sound device. */
    ORVL_SetDiskFile(argv[2]);
    if (ORVL_SetDriver(&ORVL_Disk) != ORVL_OK) fail("the disk driver cannot run");
    ORVL_PrepareMPG(argv[1], 0, 0, STREAM_BUFFER_SIZE, ORVL_INPUT_FILE);
    ORVL_GetFormatMPG(&channels, &rate, &bits);
    ORVL_PlayMPG();
    while (ORVL_Poll() != ORVL_STREAM_FINISHED) {
    }
    if (ORVL_GetSkippedBytes() > 0)
        fprintf(stderr, "mp3_to_wav: %d damaged bytes skipped\n", ORVL_GetSkippedBytes());
    ORVL_FreeMPG();
    ORVL_Uninit();
    printf("%s: %d Hz, %d bits, %d channel%s\n", argv[2], rate, bits, channels,
           channels == 1 ? "" : "s");
    return 0;
}
