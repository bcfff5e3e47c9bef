#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up once.
#include <string>
#include <unordered_map>

namespace rf {

class Shader {
public:
    Shader() = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    // Logs the compiler's message and returns false on failure.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    void use() const;
    int uniform(const char* name);
    unsigned program() const { return program_; }

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace rf
