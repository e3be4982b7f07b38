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
        return std::to_string(value);
    }
}

// Factors and primitives reuse the values 0 and 1.
std::string blendName(GLenum value) {
    return value == GL_ZERO ? "GL_ZERO" : value == GL_ONE ? "GL_ONE" : enumName(value);
}

std::string primitiveName(GLenum value) {
    return value == GL_TRIANGLES ? "GL_TRIANGLES"
           : value == GL_LINES   ? "GL_LINES"
                                 : enumName(value);
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void add(std::string line) { calls.push_back(std::move(line)); }

GlTable recordingEntries() {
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
    t.begin = [](GLenum mode) { add("begin " + primitiveName(mode)); };
    t.end = [] { add("end"); };
    t.color4f = [](GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
        add("color " + number(r) + " " + number(g) + " " + number(b) + " " + number(a));
    };
    t.color4fv = [](const GLfloat* c) {
        add("color " + number(c[0]) + " " + number(c[1]) + " " + number(c[2]) + " " + number(c[3]));
    };
    t.vertex3f = [](GLfloat x, GLfloat y, GLfloat z) {
        add("vertex3 " + number(x) + " " + number(y) + " " + number(z));
    };
    t.vertex4fv = [](const GLfloat* v) {
        add("vertex4 " + number(v[0]) + " " + number(v[1]) + " " + number(v[2]) + " " +
            number(v[3]));
    };
    t.texCoord2fv = [](const GLfloat* uv) {
        add("texCoord " + number(uv[0]) + " " + number(uv[1]));
    };
    t.multiTexCoord2f = [](GLenum unit, GLfloat u, GLfloat v) {
        add("multiTexCoord " + enumName(unit) + " " + number(u) + " " + number(v));
    };
    return t;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

const GlTable& recordingGlTable() {
    static const GlTable table = recordingEntries();
    return table;
}
std::vector<std::string>& recordedCalls() { return calls; }
void clearRecordedCalls() { calls.clear(); }

std::vector<std::string> recordedState() {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
        if (startsWith(call, "color") || startsWith(call, "vertex") ||
            startsWith(call, "texCoord") || startsWith(call, "multiTexCoord"))
            continue;
        out.push_back(call);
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
