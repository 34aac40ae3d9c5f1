/* Placeholder client: direct_start.sh starts the image itself. */
int main(void) { return 0; }
