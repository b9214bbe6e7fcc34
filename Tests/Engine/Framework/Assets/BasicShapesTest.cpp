#include "Engine/StaticMesh.h"
#include "UObject/AssetLoading.h"

#include <gtest/gtest.h>

namespace
{
// Both shapes are convex about their centre: every triangle's front, the side toward which
// (C - A) x (B - A) points, must look away from the centre and agree with the corners' normals, or the
// renderer culls the outside and draws the inside.
TEST(BasicShapesTest, EveryTriangleFacesOutward)
{
    for (const TCHAR* Path : {TEXT("/Engine/BasicShapes/Cylinder.Cylinder"), TEXT("/Engine/BasicShapes/Cone.Cone")})
    {
        const UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, Path);
        ASSERT_NE(Mesh, nullptr) << Path;
        ASSERT_EQ(Mesh->Normals.Num(), Mesh->Positions.Num()) << Path;
        int32 Faces = 0;
        for (int32 I = 0; I + 2 < Mesh->Indices.Num(); I += 3)
        {
            const uint32 IA = Mesh->Indices[I], IB = Mesh->Indices[I + 1], IC = Mesh->Indices[I + 2];
            const FVector A = Mesh->Positions[IA], B = Mesh->Positions[IB], C = Mesh->Positions[IC];
            const FVector Front = (C - A) ^ (B - A);
            if (Front.Size() < 1e-6)
            {
                continue; // the cone's apex triangles have no area
            }
            ++Faces;
            const FVector Centroid = (A + B + C) / 3.0;
            EXPECT_GT(Front | Centroid, 0.0) << Path << " triangle " << I / 3;
            for (const uint32 Corner : {IA, IB, IC})
            {
                EXPECT_GT(Front | Mesh->Normals[Corner], 0.0) << Path << " triangle " << I / 3;
            }
        }
        EXPECT_GE(Faces, 64) << Path;
    }
}
} // namespace
