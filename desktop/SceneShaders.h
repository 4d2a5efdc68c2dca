#pragma once
// The 3D pass's shader sources.
namespace Desktop::SceneShaders {

// Instanced meshes in each copy's own colour, lit or flat; with u_extrude above 0 the surface is
// pushed out by that many pixels along its outline direction (the outline's shell). Surfaces are
// flat colours, so the light is reckoned per vertex: on the flat faces it is the same everywhere,
// and across the rounded ones the difference does not show.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_outward;
layout(location = 3) in mat4 a_model;
layout(location = 7) in mat3 a_normalMatrix;
layout(location = 10) in vec4 a_color;
layout(location = 11) in vec2 a_litShape;  // lit flag, shape parameter
layout(location = 12) in vec3 a_shapeDelta;
layout(location = 13) in vec3 a_outwardDelta;
uniform mat4 u_viewProjection;
uniform float u_extrude;
uniform vec2 u_viewport;
uniform vec3 u_toLight;
uniform float u_ambient;
out vec4 v_color;
void main() {
    vec3 position = a_position + a_litShape.y * a_shapeDelta;
    vec4 clip = u_viewProjection * (a_model * vec4(position, 1.0));
    if (u_extrude > 0.0) {
        vec3 outward = a_outward + a_litShape.y * a_outwardDelta;
        vec2 d = (u_viewProjection * vec4(mat3(a_model) * outward, 0.0)).xy * u_viewport;
        if (dot(d, d) > 1e-12) clip.xy += normalize(d) / u_viewport * 2.0 * u_extrude * clip.w;
    }
    gl_Position = clip;
    float light = 1.0;
    if (a_litShape.x > 0.5) {
        vec3 n = normalize(a_normalMatrix * a_normal);
        light = u_ambient + (1.0 - u_ambient) * max(dot(n, u_toLight), 0.0);
    }
    v_color = vec4(a_color.rgb * light, a_color.a);
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// Particles as round points of their own colour and size (world units, u_pixelsPerUnit pixels
// each at a clip w of 1), fading towards their rim.
inline constexpr const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in float a_size;
uniform mat4 u_viewProjection;
uniform float u_pixelsPerUnit;
out vec4 v_color;
void main() {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    gl_PointSize = max(1.0, a_size * u_pixelsPerUnit / max(gl_Position.w, 1e-4));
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
