#include "platform/render/shader.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_context.h"

namespace rf {

namespace {
unsigned compile(const char* name, GLenum type, const char* source) {
    const unsigned s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> msg(std::size_t(len) + 1, 0);
        glGetShaderInfoLog(s, len, nullptr, msg.data());
        log::error("shader {} ({}): {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   msg.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
// The program in use, so that binding it again costs no call: the passes switch between a
// handful of programs over a couple of hundred draws. Program names are per context and come
// back after a delete, so both reset the record.
unsigned usedProgram = 0;
unsigned usedGeneration = 0;

}  // namespace

Shader::~Shader() {
    if (program_ == usedProgram) usedProgram = 0;
    if (program_ && gl::contextAlive()) glDeleteProgram(program_);
}

bool Shader::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    const unsigned vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    const unsigned fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Tested after both compiles, so errors in either stage get logged together.
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> msg(std::size_t(len) + 1, 0);
        glGetProgramInfoLog(program_, len, nullptr, msg.data());
        log::error("shader {} (link): {}", name, msg.data());
        return false;
    }
    return true;
}

void Shader::use() const {
    if (program_ == usedProgram && usedGeneration == gl::generation()) return;
    glUseProgram(program_);
    usedProgram = program_;
    usedGeneration = gl::generation();
}

int Shader::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // A name that is not an active uniform gives -1, cached too; glUniform calls ignore it.
    const int loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace rf
