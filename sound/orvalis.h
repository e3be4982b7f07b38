/* Orvalis: a small sound library with a flat C interface. One current output driver, one
 * prepared MPEG stream and one pair of sample buffers per process. Results are small status
 * codes; in fatal mode (bit 0 of the flags given to ORVL_Init) every failure that has a
 * message ends the process through ORVL_SysError instead, with exit status 255.
 * Call it from one thread. The wave driver plays on an audio thread of the system's, which
 * touches nothing but the driver's block queue (under its lock). */
#ifndef ORVALIS_H
#define ORVALIS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What the library exports. A Windows DLL exports what it marks and its users import it
 * (ORVALIS_BUILD while building the DLL, ORVALIS_STATIC where its objects are linked in). */
#if defined(_WIN32) && defined(ORVALIS_BUILD)
#define ORVL_API __declspec(dllexport)
#elif defined(_WIN32) && !defined(ORVALIS_STATIC)
#define ORVL_API __declspec(dllimport)
#elif defined(_WIN32)
#define ORVL_API
#else
#define ORVL_API __attribute__((visibility("default")))
#endif

/* Status codes. */
enum {
    ORVL_OK = 0,
    ORVL_FAILED = -1,
    ORVL_NO_MEMORY = 2,      /* sample buffers not allocated, or stream buffer too small */
    ORVL_NOT_FILLED = 3,     /* the sample buffers are not all filled yet */
    ORVL_INPUT_FAILED = 4,   /* an input file failed to open or to be positioned */
    ORVL_STREAM_FINISHED = 6 /* decoding has ended and the driver reports its output played */
};

/* Bits of ORVL_Flags. */
enum { ORVL_FLAG_FATAL = 1, ORVL_FLAG_QUIET = 2 };

/* Bits of a driver's capabilities. */
enum { ORVL_CAN_PLAY = 1, ORVL_CAN_16BIT = 2, ORVL_CAN_STEREO = 4 };

/* Flags of ORVL_PrepareMPG. */
enum {
    ORVL_MPG_HALF_RATE = 1,
    ORVL_MPG_QUARTER_RATE = 2,
    ORVL_MPG_8BIT = 0x20,
    ORVL_MPG_MIX = 0x100,
    ORVL_MPG_LEFT = 0x200,
    ORVL_MPG_RIGHT = 0x300,
    /* Gapless output: the encoder's Info frame is left out and the delay and padding it
     * records are trimmed, so the output has the length of the encoder's input. */
    ORVL_MPG_GAPLESS = 0x1000
};

/* Input types of ORVL_InitForm and ORVL_PrepareMPG. */
enum { ORVL_INPUT_FILE = 0, ORVL_INPUT_MEMORY = 1 };

typedef struct SampleBuffer {
    unsigned char* data;
    int32_t length;
} SampleBuffer;

/* One output driver: its name, then its operations. Drivers keep their state in their own
 * static variables, so no operation takes an object argument. */
typedef struct OutputDriver {
    const char* name;
    int (*detect)(void);
    int (*init)(void);
    int (*uninit)(void);
    int (*getCaps)(void);
    int (*initSamplePlay)(int bits, int channels, int rate, int bufferSize);
    int (*uninitSamplePlay)(void);
    int (*write)(int* accepted, const void* data, int length);
    int (*sendData)(void* data, int length); /* returns the bytes it did not take */
    int (*getStatus)(void);
    float (*getVolume)(void);
    int (*setVolume)(float volume);
    int (*getPanning)(void);
    int (*setPanning)(int panning);
    int (*poll)(void);
    int (*streamStat)(void);
    uint8_t available;
} OutputDriver;

struct StreamForm;

/* One input driver: reads compressed bytes into a stream form. */
typedef struct InputDriver {
    const char* name;
    int (*open)(struct StreamForm* form, const char* source, int positionOrSize);
    int (*read)(struct StreamForm* form, void* destination, int length); /* -1: no more */
    int (*seek)(struct StreamForm* form, int offset, int origin); /* 0 start, 1 current, 2 end */
    int (*size)(struct StreamForm* form);
    int (*close)(struct StreamForm* form);
} InputDriver;

/* The pair of buffers an MPEG stream flows through, with the input driver that fills the
 * input buffer. The caller owns the record; the form owns both buffers. */
typedef struct StreamForm {
    /* input state, owned by the input driver */
    void* inputFile;                   /* file input: the open file */
    long inputPosition;                /* file input: where reading started */
    const unsigned char* inputStart;   /* memory input: the block */
    const unsigned char* inputCurrent; /* memory input: next byte to read */
    int inputSize;                     /* memory input: the block's size */

    int bufferSize;             /* size of each of the two buffers */
    unsigned char* inputBuffer; /* compressed bytes */
    unsigned char* readPointer; /* next unread byte of the input buffer */
    unsigned char* outputBuffer;
    int refillThreshold; /* 2500; 0 once the input has ended */
    int highWaterMark;   /* bufferSize - 5000 */
    int available;       /* unread bytes from readPointer on */
    int outputFill;      /* bytes of PCM waiting in the output buffer */
    const InputDriver* inputDriver;
} StreamForm;

typedef SampleBuffer* (*ORVL_CallBack)(void);
typedef void (*ORVL_ErrorHandler)(const char* message);

/* Drivers and state. */
ORVL_API extern OutputDriver ORVL_WSS;
ORVL_API extern OutputDriver ORVL_NoSound;
ORVL_API extern OutputDriver ORVL_Disk;
ORVL_API extern OutputDriver* ORVL_SoundDrivers[4];
ORVL_API extern OutputDriver* ORVL_CurrentDriver;
ORVL_API extern int32_t ORVL_Flags;
ORVL_API extern SampleBuffer ORVL_Buffering[2];
ORVL_API extern uint8_t ORVL_CurrentBuffer;
ORVL_API extern uint8_t ORVL_AllBufferFilled;
ORVL_API extern ORVL_CallBack ORVL_CallBackFct;

/* Library start and end. */
ORVL_API int ORVL_Init(int flags);
ORVL_API int ORVL_Uninit(void);
ORVL_API int ORVL_SetDriver(OutputDriver* driver);
ORVL_API ORVL_ErrorHandler ORVL_SetErrorHandler(ORVL_ErrorHandler handler);
ORVL_API void ORVL_SysError(const char* format, ...)
    __attribute__((noreturn, format(printf, 1, 2)));
ORVL_API void* ORVL_malloc(unsigned size);
/* The window (an HWND on Windows) the wave driver tells of every block it has played, by a
 * posted MM_WOM_DONE with both parameters 0; where windows take no messages, nothing is posted.
 * ORVL_Init forgets it: give it afterwards. Null: no one is told. */
ORVL_API void ORVL_SetWindowHandle(void* window);
/* Where the disk driver writes its WAV file ("output.wav" unless set); null restores that. */
ORVL_API void ORVL_SetDiskFile(const char* path);
/* Once the disk driver's output is open: its WAV file holds exactly `samples` sample frames
 * (negative: as many as it is given, the default). It refuses what goes beyond, which stays
 * with the player for a later poll, and pads the file with silence up to it when closed; the
 * length may grow while playing and is forgotten when the output closes. */
ORVL_API void ORVL_SetDiskLength(int64_t samples);
/* Sample frames the disk driver has written to its open file. */
ORVL_API int64_t ORVL_DiskSamplesWritten(void);

/* Forwarding to the current driver. */
ORVL_API int ORVL_GetCaps(void);
ORVL_API int ORVL_Write(int* accepted, const void* data, int length);
ORVL_API int ORVL_SendData(void* data, int length);
ORVL_API int ORVL_GetStatus(void);
ORVL_API float ORVL_GetVolume(void);
ORVL_API int ORVL_SetVolume(float volume);
ORVL_API int ORVL_GetPanning(void);
ORVL_API int ORVL_SetPanning(int panning);
ORVL_API int ORVL_StreamStat(void);
ORVL_API int ORVL_Poll(void);

/* Sample playback. */
ORVL_API int ORVL_InitSamplePlay(int bits, int channels, int rate, int bufferSize);
ORVL_API int ORVL_UninitSamplePlay(void);
ORVL_API int ORVL_SetCallBack(ORVL_CallBack callback);
ORVL_API int ORVL_FillBuffers(const void* data, int length);
ORVL_API int ORVL_StartSamplePlay(void);

/* Stream forms. */
ORVL_API int ORVL_CheckForm(const StreamForm* form);
ORVL_API int ORVL_InitForm(StreamForm* form, const char* source, int positionOrSize, int bufferSize,
                           int inputType);
ORVL_API int ORVL_RefillForm(StreamForm* form);
ORVL_API int ORVL_GetSizeForm(StreamForm* form);
ORVL_API int ORVL_UninitForm(StreamForm* form);

/* The MPEG stream player. */
ORVL_API int ORVL_PrepareMPG(const char* source, int positionOrSize, int flags, int bufferSize,
                             int inputType);
ORVL_API int ORVL_PlayMPG(void);
ORVL_API int ORVL_PollMPG(void);
ORVL_API int ORVL_StopMPG(void);
ORVL_API int ORVL_FreeMPG(void);
ORVL_API int ORVL_GetBytesDecoded(void);
/* The PCM format the prepared stream decodes to. */
ORVL_API int ORVL_GetFormatMPG(int* channels, int* rate, int* bits);
/* Between ORVL_PrepareMPG and ORVL_PlayMPG: playback starts `samples` output samples (per
 * channel) into the stream. Only the few frames before that point that the Layer III bit
 * reservoir and the filter banks need are decoded (their output dropped); the earlier ones are
 * stepped over unread. */
ORVL_API int ORVL_SkipMPG(int32_t samples);
/* Bytes of damage met since ORVL_PrepareMPG: bytes between frames that were neither audio nor
 * a tag, frames that could not be decoded, a last frame cut short. 0 for an intact stream.
 * The player plays on past damage, with silence in place of the frames it took. */
ORVL_API int ORVL_GetSkippedBytes(void);

#ifdef __cplusplus
}
#endif

#endif /* ORVALIS_H */
