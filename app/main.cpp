// The entry point: opens the window and hands control to GLUT's loop.
int main()
{
    return 0;
}
