#pragma once
// The 3D pass's shader sources.
namespace Desktop::SceneShaders {

// Lit or flat colour of instanced meshes; with u_extrude above 0 the surface is pushed out by that
// many pixels along its outline direction (the outline's shell).
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_outward;
layout(location = 3) in mat4 a_model;
layout(location = 7) in mat3 a_normalMatrix;
uniform mat4 u_viewProjection;
uniform float u_extrude;
uniform vec2 u_viewport;
out vec3 v_normal;
void main() {
    vec4 clip = u_viewProjection * (a_model * vec4(a_position, 1.0));
    if (u_extrude > 0.0) {
        vec2 d = (u_viewProjection * vec4(mat3(a_model) * a_outward, 0.0)).xy * u_viewport;
        if (dot(d, d) > 1e-12) clip.xy += normalize(d) / u_viewport * 2.0 * u_extrude * clip.w;
    }
    gl_Position = clip;
    v_normal = a_normalMatrix * a_normal;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_normal;
uniform vec4 u_color;
uniform bool u_lit;
uniform vec3 u_toLight;
uniform float u_ambient;
out vec4 o_color;
void main() {
    float light = 1.0;
    if (u_lit) {
        vec3 n = normalize(v_normal);
        light = u_ambient + (1.0 - u_ambient) * max(dot(n, u_toLight), 0.0);
    }
    o_color = vec4(u_color.rgb * light, u_color.a);
}
)";

// Particles as round points of their own colour.
inline constexpr const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform float u_pointSize;
out vec4 v_color;
void main() {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    gl_PointSize = u_pointSize;
    v_color = a_color;
}
)";

inline constexpr const char* kPointFragment = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float r = dot(p, p);
    if (r > 1.0) discard;
    o_color = vec4(v_color.rgb, v_color.a * (1.0 - r));
}
)";

}  // namespace Desktop::SceneShaders
