/*
 * Stands in for the GL and turns the renderer's calls into lines of text. The table's entries
 * capture nothing, so what they share lives at this scope: the list of lines and the client array
 * settings. State entries append a line at once, while array entries only update the settings and
 * leave no line. A draw reads its vertices back through those settings and appends them as
 * immediate calls. The filtering functions return copies picked by how a line begins. Clearing the
 * list leaves the array settings as they were.
 */
#include "tests/pipeline/recording_gl.h"

#include <GL/glext.h>

#include <cstdio>

namespace {

std::vector<std::string> calls;

std::string enumName(GLenum value) {
    switch (value) {
    case GL_TEXTURE0_ARB:
        return "GL_TEXTURE0";
    case GL_TEXTURE1_ARB:
        return "GL_TEXTURE1";
    case GL_TEXTURE_2D:
        return "GL_TEXTURE_2D";
    case GL_BLEND:
        return "GL_BLEND";
    case GL_DEPTH_TEST:
        return "GL_DEPTH_TEST";
    case GL_ALPHA_TEST:
        return "GL_ALPHA_TEST";
    case GL_SRC_COLOR:
        return "GL_SRC_COLOR";
    case GL_ONE_MINUS_SRC_COLOR:
        return "GL_ONE_MINUS_SRC_COLOR";
    case GL_SRC_ALPHA:
        return "GL_SRC_ALPHA";
    case GL_ONE_MINUS_SRC_ALPHA:
        return "GL_ONE_MINUS_SRC_ALPHA";
    case GL_DST_COLOR:
        return "GL_DST_COLOR";
    case GL_GREATER:
        return "GL_GREATER";
    case GL_MODULATE:
        return "GL_MODULATE";
    case GL_ADD:
        return "GL_ADD";
    case GL_TEXTURE_ENV:
        return "GL_TEXTURE_ENV";
    case GL_TEXTURE_ENV_MODE:
        return "GL_TEXTURE_ENV_MODE";
    default:
        // A value without a case comes out as its decimal number, so an unexpected enum can still
        // be seen in a failed comparison.
        return std::to_string(value);
    }
}

// Factors and primitives reuse the values 0 and 1.
std::string blendName(GLenum value) {
    return value == GL_ZERO ? "GL_ZERO" : value == GL_ONE ? "GL_ONE" : enumName(value);
}

// GL_LINES and GL_ONE are both 1, so one switch could not name both; each kind of argument needs
// its own lookup.
std::string primitiveName(GLenum value) {
    return value == GL_TRIANGLES ? "GL_TRIANGLES"
           : value == GL_LINES   ? "GL_LINES"
                                 : enumName(value);
}

std::string number(float value) {
    char text[32];
    // "%g" keeps six significant digits and drops trailing zeros: -1/30 becomes "-0.0333333" and
    // 479.0 becomes "479". Expected lines must be written with the same rounding.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void add(std::string line) { calls.push_back(std::move(line)); }

// The client arrays as the renderer set them, for reading its draws back.
struct ClientArray {
    bool on = false;
    GLint size = 0;
    GLsizei stride = 0;
    const GLfloat* data = nullptr;

    const GLfloat* at(GLint index) const {
        // With size 3 and stride 0 the step is 12 bytes, so index 2 starts at byte 24. A given
        // stride is the distance between the starts of two elements and is used as it is.
        const size_t step = stride != 0 ? stride : size * sizeof(GLfloat); // 0: packed
        return reinterpret_cast<const GLfloat*>(reinterpret_cast<const char*>(data) +
                                                static_cast<size_t>(index) * step);
    }
};

struct ClientArrays {
    ClientArray vertices, colours, coordinates[2];
    // The unit, 0 or 1, whose coordinate array the next pointer or enable call changes;
    // clientActiveTexture sets it.
    int unit = 0;

    ClientArray* named(GLenum array) {
        switch (array) {
        case GL_VERTEX_ARRAY:
            return &vertices;
        case GL_COLOR_ARRAY:
            return &colours;
        case GL_TEXTURE_COORD_ARRAY:
            return &coordinates[unit];
        default:
            // Arrays that are not tracked give null, and both callers check for it before they
            // switch anything.
            return nullptr;
        }
    }
};

ClientArrays arrays;

void setArray(ClientArray& array, GLint size, GLsizei stride, const void* data) {
    array.size = size;
    array.stride = stride;
    array.data = static_cast<const GLfloat*>(data);
}

void addValues(std::string line, const GLfloat* values, GLint count) {
    for (GLint k = 0; k < count; ++k)
        line += " " + number(values[k]);
    add(std::move(line));
}

// A draw written as immediate mode would send it: begin, each vertex with its colour and
// coordinates, end.
void addDraw(GLenum mode, GLint first, GLsizei count) {
    // The vertices are read here, not when the pointers were set, so the data must still be alive
    // at the draw. A count of 0 leaves just "begin" and "end".
    add("begin " + primitiveName(mode));
    const ClientArray& colours = arrays.colours;
    const ClientArray(&coordinates)[2] = arrays.coordinates;
    const bool twoUnits = coordinates[1].on;
    for (GLint i = first; i < first + count; ++i) {
        if (colours.on) addValues("color", colours.at(i), 4);
        for (int unit = 0; unit < 2; ++unit) {
            const ClientArray& uv = coordinates[unit];
            if (!uv.on) continue;
            addValues(twoUnits ? "multiTexCoord GL_TEXTURE" + std::to_string(unit) : "texCoord",
                      uv.at(i), 2);
        }
        const ClientArray& v = arrays.vertices;
        // The component count given to vertexPointer picks the name: 3 gives "vertex3", 4 gives
        // "vertex4".
        addValues("vertex" + std::to_string(v.size), v.at(i), v.size);
    }
    add("end");
}

GlTable recordingEntries() {
    // Entries not replaced below keep what nullGlTable put there.
    GlTable t = nullGlTable();
    t.activeTexture = [](GLenum unit) { add("activeTexture " + enumName(unit)); };
    t.bindTexture = [](GLenum target, GLuint name) {
        add("bindTexture " + enumName(target) + " " + std::to_string(name));
    };
    t.enable = [](GLenum cap) { add("enable " + enumName(cap)); };
    t.disable = [](GLenum cap) { add("disable " + enumName(cap)); };
    t.blendFunc = [](GLenum s, GLenum d) { add("blendFunc " + blendName(s) + " " + blendName(d)); };
    t.depthMask = [](GLboolean write) {
        add(std::string("depthMask ") + (write ? "true" : "false"));
    };
    t.alphaFunc = [](GLenum f, GLclampf ref) {
        add("alphaFunc " + enumName(f) + " " + number(ref));
    };
    t.texEnvi = [](GLenum target, GLenum name, GLint value) {
        add("texEnvi " + enumName(target) + " " + enumName(name) + " " + enumName(value));
    };
    t.enableClientState = [](GLenum array) {
        if (ClientArray* a = arrays.named(array)) a->on = true;
    };
    t.disableClientState = [](GLenum array) {
        if (ClientArray* a = arrays.named(array)) a->on = false;
    };
    t.clientActiveTexture = [](GLenum unit) { arrays.unit = unit == GL_TEXTURE1_ARB ? 1 : 0; };
    // The type argument is ignored, because the data is read back as GLfloat. Only the pointer is
    // kept, not the values.
    t.vertexPointer = [](GLint size, GLenum, GLsizei stride, const void* data) {
        setArray(arrays.vertices, size, stride, data);
    };
    t.colorPointer = [](GLint size, GLenum, GLsizei stride, const void* data) {
        setArray(arrays.colours, size, stride, data);
    };
    t.texCoordPointer = [](GLint size, GLenum, GLsizei stride, const void* data) {
        setArray(arrays.coordinates[arrays.unit], size, stride, data);
    };
    t.drawArrays = addDraw;
    return t;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix compares unequal, and an empty prefix matches every line.
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

const GlTable& recordingGlTable() {
    // Built on the first call and kept until the program ends, so the reference stays valid across
    // tests.
    static const GlTable table = recordingEntries();
    return table;
}
std::vector<std::string>& recordedCalls() { return calls; }
void clearRecordedCalls() { calls.clear(); }

bool carriesVertices(const std::string& call) {
    return startsWith(call, "color") || startsWith(call, "vertex") ||
           startsWith(call, "texCoord") || startsWith(call, "multiTexCoord");
}

std::vector<std::string> recordedState() {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
        if (!carriesVertices(call)) out.push_back(call);
    }
    return out;
}

std::vector<std::string> recordedDrawing() {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
        if (carriesVertices(call)) out.push_back(call);
    }
    return out;
}

std::vector<std::string> recordedWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
        if (startsWith(call, prefix)) out.push_back(call);
    }
    return out;
}
